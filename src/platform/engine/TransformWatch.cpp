/*
 * Record ids index records_, and the records on one transform form a linked list that starts in
 * its watchHead_ and runs through next. Watch and Unwatch edit that list and carry the count up
 * the parent chain, claiming transforms without a watch and releasing those that reach zero. List
 * queues changed transforms, and TakeChanged drains the queue through Collect, which uses the
 * counts to prune its way down. Once tracking stops, TakeChanged reports from records_ alone.
 */
#include "platform/engine/TransformWatch.h"

#include <algorithm>

#include "platform/engine/Transform.h"

namespace engine {

TransformWatch::~TransformWatch() {
  for (Record& r : records_) {
    if (!r.transform) continue;
    if (r.transform->watch_ == this) r.transform->watchHead_ = -1;
    for (Transform* t = r.transform; t; t = t->parent_) {
      // Skips rather than stops, since transforms further up may still belong to this watch.
      if (t->watch_ != this) continue;
      t->watch_ = nullptr;
      t->watched_ = 0;
      t->listed_ = false;
    }
  }
}

void TransformWatch::Watch(int id, Transform& transform) {
  const auto index = static_cast<std::size_t>(id);
  if (records_.size() <= index) records_.resize(index + 1);
  for (const Transform* t = &transform; t; t = t->parent_)
    if (t->watch_ && t->watch_ != this) {
      StopTracking();
      t->watch_->StopTracking();
      records_[index] = {&transform, -1};  // counted nowhere: reported at every look
      return;
    }
  // New records go in front: watching 3 and then 5 on one transform gives head 5, whose next is 3,
  // whose next is -1.
  records_[index] = {&transform, transform.watchHead_};
  transform.watchHead_ = id;
  Count(&transform, 1);
}

void TransformWatch::Unwatch(int id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= records_.size() || !records_[index].transform) return;
  Transform& transform = *records_[index].transform;
  const int next = records_[index].next;
  records_[index] = {};
  if (transform.watch_ != this) return;  // one that met another watch's tree
  // Points at the head or at a next field, so unlinking the first record needs no special case.
  int* link = &transform.watchHead_;
  while (*link >= 0 && *link != id) link = &records_[static_cast<std::size_t>(*link)].next;
  if (*link != id) return;
  *link = next;
  Uncount(&transform, 1);
}

void TransformWatch::Count(Transform* from, std::uint32_t count) {
  for (Transform* t = from; t; t = t->parent_) {
    if (!t->watch_) t->watch_ = this;
    if (t->watch_ != this) {
      StopTracking();
      t->watch_->StopTracking();
      continue;
    }
    t->watched_ += count;
  }
}

void TransformWatch::Uncount(Transform* from, std::uint32_t count) {
  for (Transform* t = from; t; t = t->parent_) {
    if (t->watch_ != this) continue;
    // Clamped so that the unsigned count cannot wrap below zero.
    t->watched_ -= std::min(count, t->watched_);
    if (t->watched_ != 0) continue;
    if (t->listed_) Forget(*t);
    t->watch_ = nullptr;
  }
}

void TransformWatch::List(Transform& transform) {
  if (!tracking_) return;
  transform.listed_ = true;
  listed_.push_back(&transform);
}

void TransformWatch::Forget(Transform& transform) {
  transform.listed_ = false;
  // Nulled in place; TakeChanged skips the gap.
  std::replace(listed_.begin(), listed_.end(), &transform, static_cast<Transform*>(nullptr));
}

void TransformWatch::TakeChanged(std::vector<int>& out) {
  out.clear();
  for (Transform* t : listed_) {
    if (!t) continue;
    t->listed_ = false;
    if (tracking_) Collect(*t, out);
  }
  listed_.clear();
  if (tracking_) return;
  for (std::size_t id = 0; id < records_.size(); ++id)
    if (records_[id].transform) out.push_back(static_cast<int>(id));
}

void TransformWatch::Collect(Transform& root, std::vector<int>& out) {
  stack_.clear();
  stack_.push_back(&root);
  while (!stack_.empty()) {
    Transform* t = stack_.back();
    stack_.pop_back();
    // With watched_ at 3 and one record here, two sit further down and the children are searched;
    // at 1 the walk ends here.
    std::uint32_t here = 0;
    for (int id = t->watchHead_; id >= 0; id = records_[static_cast<std::size_t>(id)].next) {
      out.push_back(id);
      ++here;
    }
    // A figure's many children (its model, what it carries) are read only when one of them
    // holds a record.
    if (t->watched_ == here) continue;
    for (Transform* child : t->children_)
      if (child->watched_ != 0) stack_.push_back(child);
  }
}

}  // namespace engine
