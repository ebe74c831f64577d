#pragma once
// Which watched transforms changed since the last look: the physics world's colliders each
// watch their object's transform, and a sync recomputes only the shapes whose transform or a
// parent of it changed, instead of walking every collider's parent chain at every step (a
// yard of a thousand colliders of which a few dozen move).
//
// How it knows: a record watches one transform (ids are the watcher's own small numbers, the
// physics world's slots). Every transform counts the records on itself and its descendants;
// the first change of a transform whose subtree holds a record (Transform::Touch: local
// values or the parent) lists it here, once until the next look. A look walks the subtree of
// every listed transform, stepping only into children that hold records, and reports their
// records. Reparenting moves the subtree's count from the old chain of parents to the new one
// (and the move itself is a change). A transform that dies while listed leaves the list.
//
// A transform tree is watched by one watch. A watch that meets a tree another watch counts
// (objects of two engines parented together, which the game never does) stops tracking, as
// does the other one, and from then on reports every record at every look.
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class TransformWatch {
 public:
  TransformWatch() = default;
  TransformWatch(const TransformWatch&) = delete;
  TransformWatch& operator=(const TransformWatch&) = delete;
  // Lets go of every transform it still counts (they may outlive it).
  ~TransformWatch();

  // Record id (not watching anything) now watches the transform.
  void Watch(int id, Transform& transform);
  void Unwatch(int id);
  // The records whose transform or a parent of it changed since the last look (every record
  // while not tracking), in no particular order; a record may come more than once.
  void TakeChanged(std::vector<int>& out);
  bool Tracking() const { return tracking_; }

 private:
  friend class Transform;
  struct Record {
    Transform* transform = nullptr;  // null: the id watches nothing
    int next = -1;                   // the next record on the same transform
  };

  // Adds count records to the transform and its parents (a new record, or a subtree moved in).
  void Count(Transform* from, std::uint32_t count);
  void Uncount(Transform* from, std::uint32_t count);
  // The transform's first change since the last look.
  void List(Transform& transform);
  // A listed transform that is no longer watched, or dies.
  void Forget(Transform& transform);
  void Collect(Transform& root, std::vector<int>& out);
  void StopTracking() { tracking_ = false; }

  std::vector<Record> records_;
  std::vector<Transform*> listed_;  // null: forgotten since it was listed
  std::vector<Transform*> stack_;   // scratch for Collect
  bool tracking_ = true;
};

}  // namespace engine
