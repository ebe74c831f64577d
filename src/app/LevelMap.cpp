/*
 * Paints a loaded scene from above into a MapRaster and saves it as a PNG. WriteLevelMap loads the
 * scene, reads its markers, builds the facilities and hands them to DrawLevelMap. There
 * LevelBounds picks the rectangle of world to show, and one Projection made from it is shared by
 * the drawing passes so that their pixels line up. The passes paint over one another, so their
 * order decides what stays visible. Two style tables feed both the drawing and the legend.
 */
#include "app/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

#include "app/CameraView.h"
#include "app/LevelCheck.h"
#include "app/LevelMarkers.h"
#include "app/LevelScene.h"
#include "app/MapRaster.h"
#include "platform/backend/BitmapFont.h"
#include "platform/backend/PngFile.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/NavMeshSurface.h"

namespace app {

namespace {

using engine::Color;
using engine::Vector3;

constexpr Color kBackground{0.16f, 0.18f, 0.2f};
constexpr Color kInk{0.08f, 0.08f, 0.1f};
constexpr Color kPaper{1.0f, 1.0f, 1.0f, 0.78f};
constexpr Color kTrigger{1.0f, 0.84f, 0.0f, 0.95f};
constexpr Color kWalkable{0.3f, 0.85f, 1.0f, 0.22f};

// World x/z to picture pixels (north up).
struct Projection {
  float xMin, zMax, scale;
  // z is subtracted from zMax because picture rows grow downward. With xMin -10, zMax 20 and scale
  // 16, the world point x -8, z 19 lands on pixel (32, 16). Height is dropped.
  Pixel2 operator()(Vector3 p) const { return {(p.x - xMin) * scale, (zMax - p.z) * scale}; }
};

struct Bounds {
  // Starts inside out, so the first Add sets both ends of an axis: after one point at x = 5, xMin
  // and xMax are both 5.
  float xMin = 1e9f, xMax = -1e9f, zMin = 1e9f, zMax = -1e9f;
  void Add(Vector3 p) {
    xMin = std::min(xMin, p.x);
    xMax = std::max(xMax, p.x);
    zMin = std::min(zMin, p.z);
    zMax = std::max(zMax, p.z);
  }
};

// Twice the signed area of the triangle o, a, b. The sign tells which way the path turns at a, and
// zero means the three points lie on one line.
float Cross(Pixel2 o, Pixel2 a, Pixel2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull (monotone chain) of the points.
std::vector<Pixel2> Hull(std::vector<Pixel2> p) {
  std::sort(p.begin(), p.end(),
            [](Pixel2 a, Pixel2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Fewer than three points have no area, so they come back sorted but otherwise unchanged.
  if (p.size() < 3) return p;
  std::vector<Pixel2> h(2 * p.size());
  std::size_t k = 0;
  // First chain, from the leftmost point to the rightmost. A point is dropped when the turn
  // through it is not positive, which also removes duplicates and points along an edge: of (0,0),
  // (1,0), (2,0), (2,2) the point (1,0) goes.
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // Second chain, back from right to left. It starts one before the last point, which is already
  // in h, and t keeps it from popping points that belong to the first chain.
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The way back ends on the starting point again, so that last copy is cut off.
  h.resize(k - 1);
  return h;
}

// Sample points of a primitive mesh in the object's local space.
std::vector<Vector3> MeshSamples(const engine::MeshRenderer& m) {
  std::vector<Vector3> local;
  const Vector3 s = m.size;
  const Vector3 o = m.offset;
  switch (m.Mesh()) {
    case engine::PrimitiveMesh::Box:
    case engine::PrimitiveMesh::Plane:
      // The eight corners, with size scaled around the offset. A plane has no thickness, so its
      // corners fall together in pairs, and Hull later drops the doubles.
      for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
          for (float z : {-0.5f, 0.5f})
            local.push_back(o + Vector3{x * s.x,
                                        m.Mesh() == engine::PrimitiveMesh::Plane ? 0.0f : y * s.y,
                                        z * s.z});
      break;
    default:
      // Round meshes are sampled at 16 angles, a sixteenth of a turn apart (0.3926991 rad). The
      // unit shape has radius 0.5, so size acts as the diameter. Meshes other than the sphere get
      // a rim at the bottom and one at the top.
      for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 0.3926991f;
        const float c = 0.5f * std::cos(a), n = 0.5f * std::sin(a);
        for (float y : {-0.5f, 0.5f}) {
          // A sphere has its widest circle at mid-height, so both rims collapse onto that equator.
          const float ry = m.Mesh() == engine::PrimitiveMesh::Sphere ? 0.0f : y;
          local.push_back(o + Vector3{c * s.x, ry * s.y, n * s.z});
        }
        // Two upright circles complete the sphere. Without them its highest sample would be the
        // equator and the top used for sorting would be half a diameter too low; at i = 4 they
        // reach the pole, 0.5 * s.y above the offset.
        if (m.Mesh() == engine::PrimitiveMesh::Sphere) {
          local.push_back(o + Vector3{c * s.x, n * s.y, 0.0f});
          local.push_back(o + Vector3{0.0f, c * s.y, n * s.z});
        }
      }
  }
  return local;
}

// One mesh seen from above: its outline in pixels, and the greatest world height among its
// samples, which sets the painting order.
struct Footprint {
  std::vector<Pixel2> outline;
  float top;
  Color color;
};

// Takes the samples of a mesh to world space, notes the highest and projects them; the hull of the
// pixels is the shape to fill. Concave forms cannot arise, since the primitives are convex.
std::vector<Footprint> MeshFootprints(engine::World& world, const Projection& to) {
  std::vector<Footprint> out;
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy() || object->DestroyPending()) continue;
    for (const auto& component : object->Components()) {
      auto* mesh = dynamic_cast<engine::MeshRenderer*>(component.get());
      if (!mesh || !mesh->Enabled()) continue;
      Footprint f{{}, -1e9f, mesh->GetColor()};
      std::vector<Pixel2> pts;
      for (const Vector3& local : MeshSamples(*mesh)) {
        const Vector3 w = object->transform().TransformPoint(local);
        f.top = std::max(f.top, w.y);
        pts.push_back(to(w));
      }
      f.outline = Hull(std::move(pts));
      out.push_back(std::move(f));
    }
  }
  // Lower things come first so that taller ones are painted over them. The stable sort keeps
  // meshes of equal height in world order, so equal input gives an equal picture.
  std::stable_sort(out.begin(), out.end(),
                   [](const Footprint& a, const Footprint& b) { return a.top < b.top; });
  return out;
}

// Builds the eight corners from the centre, the three axes and the half sizes, then takes the hull
// of their projection. This gives the right outline for a turned or tilted box too, where the
// visible border may have up to six corners.
std::vector<Pixel2> BoxOutline(const engine::WorldShape& shape, const Projection& to) {
  std::vector<Pixel2> pts;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f})
        pts.push_back(to(shape.center + shape.axis[0] * (x * shape.half.x) +
                         shape.axis[1] * (y * shape.half.y) + shape.axis[2] * (z * shape.half.z)));
  return Hull(std::move(pts));
}

void DrawMeshes(MapRaster& r, engine::World& world, const Projection& to) {
  for (const Footprint& f : MeshFootprints(world, to)) {
    r.FillPolygon(f.outline, f.color);
    // Only things rising above world height 0.3 get an edge line, which keeps ground and flat pads
    // free of borders.
    if (f.top > 0.3f) r.OutlinePolygon(f.outline, 1.0f, Color{0, 0, 0, 0.35f});
  }
}

// Tints the yard by probing the navigation mesh once per square cell. With step 0.25 and 16 pixels
// per metre a cell is 4 pixels wide. The step must be positive, or the loops would not advance.
void DrawWalkable(MapRaster& r, engine::Engine& engine, const Projection& to, float step) {
  const engine::Navigation& nav = engine.GetNavigation();
  if (!nav.HasMesh()) return;
  const float cell = step * to.scale;
  for (float py = 0; py < static_cast<float>(r.Height()); py += cell)
    for (float px = 0; px < static_cast<float>(r.Width()); px += cell) {
      // The middle of the cell, taken back from pixels to world by undoing Projection. The probe
      // sits at height 0.
      const Vector3 p{to.xMin + (px + cell * 0.5f) / to.scale, 0.0f,
                      to.zMax - (py + cell * 0.5f) / to.scale};
      Vector3 onMesh;
      // The search distance is half a cell, so the tint stays close to the real edge of the mesh
      // instead of spreading over neighbouring cells.
      if (nav.SamplePosition(p, step * 0.5f, onMesh)) r.FillRect(px, py, cell, cell, kWalkable);
    }
}

void DrawTriggers(MapRaster& r, engine::World& world, const Projection& to) {
  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy() || object->DestroyPending()) continue;
    for (const auto& component : object->Components()) {
      auto* box = dynamic_cast<engine::BoxCollider*>(component.get());
      // Enabled is not asked here, so a trigger box that is switched off is outlined as well.
      if (!box || !box->IsTrigger()) continue;
      r.OutlinePolygon(BoxOutline(box->ComputeWorldShape(), to), 2.0f, kTrigger);
    }
  }
}

// Callers in this namespace test for null before they call, so the origin is not drawn as if it
// were a marker.
Vector3 At(const engine::GameObject* o) { return o ? o->transform().Position() : Vector3::Zero(); }

// Draws the legs first, then a dot on each point, then an arrowhead. A null point leaves a gap:
// its two legs and its dot are skipped, and the rest of the route is still drawn.
void DrawRoute(MapRaster& r, const std::vector<engine::GameObject*>& route, const Projection& to,
               Color color, float width) {
  for (std::size_t i = 1; i < route.size(); ++i)
    if (route[i - 1] && route[i]) r.Line(to(At(route[i - 1])), to(At(route[i])), width, color);
  for (std::size_t i = 0; i < route.size(); ++i)
    if (route[i]) r.FillCircle(to(At(route[i])), width * 1.2f, color);
  if (route.size() >= 2 && route[route.size() - 2] && route.back()) {  // arrow at the end
    const Pixel2 a = to(At(route[route.size() - 2])), b = to(At(route.back()));
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    // Two end points on the same spot give no direction, and dividing by their distance would
    // fail.
    if (len > 1e-3f) {
      const float ux = dx / len, uy = dy / len, s = width * 4.0f;
      // The tip is the last point; the two base corners lie s back along the leg and 0.6 * s to
      // either side. A width of 3 gives a head 12 pixels long and 14.4 wide.
      r.FillPolygon({b,
                     {b.x - ux * s - uy * s * 0.6f, b.y - uy * s + ux * s * 0.6f},
                     {b.x - ux * s + uy * s * 0.6f, b.y - uy * s - ux * s * 0.6f}},
                    color);
    }
  }
}

struct RouteStyle {
  const char* field;
  bool list;  // a list of routes by id, or one route
  Color color;
  float width;
  // Null when the entry has no legend line because the text of a related entry covers it.
  const char* legend;
};

// Table order is both drawing order and legend order, so later routes lie over earlier ones. A
// field name must equal the marker key; a name without markers yields an empty route and draws
// nothing.
const RouteStyle kRouteStyles[] = {
    {"carPath1",
     false,
     {0.85f, 0.15f, 0.15f},
     3.0f,
     "carPath1 / carPath2: hearses (parking = point 3)"},
    {"carPath2", false, {0.95f, 0.45f, 0.45f}, 3.0f, nullptr},
    {"CarryPanthList_1",
     true,
     {1.0f, 0.55f, 0.0f},
     2.0f,
     "CarryPanthList_1 / _2: porters to each belt"},
    {"CarryPanthList_2", true, {1.0f, 0.8f, 0.3f}, 2.0f, nullptr},
    {"WorshipPanthList",
     true,
     {0.62f, 0.35f, 0.95f, 0.55f},
     2.0f,
     "WorshipPanthList: mourners to each plot"},
    {"AIQueuePanth",
     false,
     {0.95f, 0.2f, 0.75f},
     4.0f,
     "AIQueuePanth: mourners' queue (to its head)"},
    {"DoktoPath", false, {0.1f, 0.85f, 0.9f}, 3.0f, "DoktoPath: the doctor leaves"},
};

void DrawRoutes(MapRaster& r, const LevelMarkers& m, const Projection& to) {
  for (const RouteStyle& s : kRouteStyles) {
    if (s.list) {
      for (const auto& route : m.RouteList(s.field)) DrawRoute(r, route, to, s.color, s.width);
    } else {
      DrawRoute(r, m.Route(s.field), to, s.color, s.width);
    }
  }
  // These two arrays are joined into lines here; DrawMarkers draws their points again with index
  // labels, in the same colour from kArrayStyles.
  for (const char* field : {"m_CineraryCasketAIPoint", "m_CineraryCasketAIPoint1"})
    DrawRoute(r, m.Array(field), to, {0.0f, 0.6f, 0.5f}, 2.5f);
}

struct ArrayStyle {
  const char* field;
  Color color;
  const char* legend;
};

// Earlier entries place their labels first, so when markers crowd together it is the labels of
// later entries that move down.
const ArrayStyle kArrayStyles[] = {
    {"m_TombstonePos", {0.45f, 0.25f, 0.1f}, "m_TombstonePos[i]: plot i and its pad"},
    {"m_ConveyorBeltPoint", {0.2f, 0.2f, 0.9f}, "m_ConveyorBeltPoint[i]: belt i"},
    {"m_ConveyorBeltUIPoint", {0.3f, 0.6f, 1.0f}, "m_ConveyorBeltUIPoint[i]: pad of belt i"},
    {"m_IncineratorPoint", {0.8f, 0.1f, 0.1f}, "m_IncineratorPoint[i]: incinerator i and its pad"},
    {"m_LinePos", {1.0f, 0.92f, 0.2f}, "m_LinePos[i]: tutorial guide-line corners"},
    {"m_CineraryCasketAIPoint",
     {0.0f, 0.6f, 0.5f},
     "m_CineraryCasketAIPoint(1)[i]: urn families 0-3"},
    {"m_CineraryCasketAIPoint1", {0.0f, 0.6f, 0.5f}, nullptr},
};

void DrawMarker(MapRaster& r, Pixel2 p, Color fill) {
  // The dark disc is 1.5 pixels wider than the fill and shows as a ring, which keeps light markers
  // visible on light ground.
  r.FillCircle(p, 5.0f, kInk);
  r.FillCircle(p, 3.5f, fill);
}

// Places labels so that they do not cover each other: a label that would meet one already
// placed moves down a line until it is free.
class LabelPlacer {
 public:
  Pixel2 Place(Pixel2 at, float width, float height) {
    // Each try moves the label down by its height plus a gap of 2, so 13 pixels for a height of
    // 11. After eight moves the spot is taken even if it still overlaps, which bounds both the
    // loop and the distance from the marker.
    for (int tries = 0; tries < 8 && Meets(at, width, height); ++tries) at.y += height + 2.0f;
    boxes_.push_back({at.x, at.y, width, height});
    return at;
  }

 private:
  struct Box {
    float x, y, w, h;
  };
  bool Meets(Pixel2 at, float w, float h) const {
    for (const Box& b : boxes_)
      if (at.x < b.x + b.w && b.x < at.x + w && at.y < b.y + b.h && b.y < at.y + h) return true;
    return false;
  }
  std::vector<Box> boxes_;
};

void DrawMarkers(MapRaster& r, const LevelMarkers& m, const Projection& to) {
  // One placer serves both loops, so anchor names also keep clear of the index labels.
  LabelPlacer labels;
  for (const ArrayStyle& s : kArrayStyles) {
    const auto entries = m.Array(s.field);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // An unset entry is skipped but still counts, so the labels after it keep their true index.
      if (!entries[i]) continue;
      const Pixel2 p = to(At(entries[i]));
      DrawMarker(r, p, s.color);
      const std::string text = level::Indexed("", i);
      // The factor 1.5 must match the text scale given to Label below, or the reserved box would
      // not fit the drawn text.
      const Pixel2 at = labels.Place({p.x + 6, p.y - 16}, backend::TextWidth(text) * 1.5f, 11.0f);
      r.Label(at.x, at.y, text, 1.5f, kInk, kPaper);
    }
  }
  // The map is sorted by key, so labels are placed in the same order on each run. The filter turns
  // away keys such as "m_TombstonePos[3]" or "carPath1.pathPoints[0]", which belong to arrays and
  // routes.
  for (const auto& [key, object] : m.All()) {
    // Single anchors only: route objects (with their points as children) are drawn as routes.
    if (!object || key.find('[') != std::string::npos || key.find('.') != std::string::npos ||
        object->transform().ChildCount() > 0)
      continue;
    const Pixel2 p = to(At(object));
    DrawMarker(r, p, Color::White());
    const Pixel2 at = labels.Place({p.x + 7, p.y + 4}, backend::TextWidth(key) * 1.5f, 11.0f);
    r.Label(at.x, at.y, key, 1.5f, kInk, kPaper);
  }
}

void DrawCameraViews(MapRaster& r, const LevelMarkers& m, const Projection& to) {
  const engine::GameObject* birth = m.Point("m_BirthPoint");
  if (!birth) return;
  const std::pair<float, Color> views[] = {{CameraView::kPortrait, {1, 1, 1, 0.9f}},
                                           {CameraView::kLandscape, {0.6f, 1, 0.6f, 0.9f}}};
  for (const auto& [aspect, color] : views) {
    const auto quad = CameraView::Footprint(At(birth), aspect);
    // j trails i by one and starts at the last corner, so the edges are 3-0, 0-1, 1-2 and 2-3 and
    // the outline closes.
    for (std::size_t i = 0, j = 3; i < 4; j = i++)
      r.DashedLine(to(quad[j]), to(quad[i]), 2.0f, 8.0f, color);
  }
}

void DrawLegend(MapRaster& r, const LevelScene& scene, float scale) {
  std::vector<std::pair<std::string, Color>> lines = {
      {std::string(scene.Name()) + " (scene " + (scene.Scene() == SceneType::ONE ? "ONE" : "TWO") +
           "), every facility built; north is up, 1 m = " +
           std::to_string(static_cast<int>(scale)) + " px",
       Color::White()},
      {"yellow outline: trigger volume    tinted: walkable (navigation mesh)", kTrigger},
      {"dashed: the camera's view from m_BirthPoint (white phone, green window)", Color::White()}};
  for (const RouteStyle& s : kRouteStyles)
    if (s.legend) lines.push_back({s.legend, s.color});
  for (const ArrayStyle& s : kArrayStyles)
    if (s.legend) lines.push_back({s.legend, s.color});
  lines.push_back({"white dots: single anchors of PointManager, by name", Color::White()});
  float y = 8.0f;
  // The panel is sized from the number of lines, so the list must be complete before this. The
  // tables as they stand give 15 lines, hence 14 * 15 + 10 = 220 pixels. The row height 14 is used
  // again in the loop below.
  r.FillRect(4, 4, 560, 14.0f * static_cast<float>(lines.size()) + 10.0f, Color{0, 0, 0, 0.7f});
  for (const auto& [text, color] : lines) {
    r.Text(10, y, text, 1.4f, color);
    y += 14.0f;
  }
}

// Starts from the ground's walkable surface, widens it to take in nearby anchors and adds a margin
// of 4 metres per side.
Bounds LevelBounds(engine::World& world, const LevelMarkers& m) {
  Bounds b;
  if (engine::GameObject* ground = world.Find("Ground"))
    if (auto* surface = ground->GetComponent<engine::NavMeshSurface>()) {
      const Vector3 c = ground->transform().TransformPoint(surface->center);
      b.Add(c - surface->size * 0.5f);
      b.Add(c + surface->size * 0.5f);
    }
  // Without a ground surface the limits are still 1e9 and -1e9, whose middle is 0, so the anchors
  // are then measured from the world origin.
  const Vector3 centre{(b.xMin + b.xMax) / 2, 0, (b.zMin + b.zMax) / 2};
  for (const auto& [key, object] : m.All())
    if (object && Vector3::Distance(At(object), centre) < 45.0f) b.Add(At(object));
  b.xMin -= 4, b.xMax += 4, b.zMin -= 4, b.zMax += 4;
  return b;
}

}  // namespace

MapRaster DrawLevelMap(LevelScene& scene, const LevelMarkers& markers, const LevelFacilities&,
                       float pixelsPerMetre) {
  engine::World& world = scene.Engine().GetWorld();
  const Bounds b = LevelBounds(world, markers);
  const Projection to{b.xMin, b.zMax, pixelsPerMetre};
  // The size in pixels is cut to whole numbers: 60 by 40.5 metres at 16 pixels per metre gives 960
  // by 648.
  MapRaster r(static_cast<int>((b.xMax - b.xMin) * pixelsPerMetre),
              static_cast<int>((b.zMax - b.zMin) * pixelsPerMetre), kBackground);
  // Meshes go first because their fills would hide whatever lies beneath. The tint, outlines,
  // routes and markers follow, and the legend comes last so that nothing crosses its text.
  DrawMeshes(r, world, to);
  DrawWalkable(r, scene.Engine(), to, 0.25f);
  DrawTriggers(r, world, to);
  DrawRoutes(r, markers, to);
  DrawMarkers(r, markers, to);
  DrawCameraViews(r, markers, to);
  DrawLegend(r, scene, pixelsPerMetre);
  return r;
}

int WriteLevelMap(const std::string& assetDir, SceneType sceneType, const std::string& file,
                  std::ostream& out, std::ostream& err) {
  try {
    LevelScene scene(assetDir, sceneType);
    // Markers are read before building because BuildEverything needs them. They hold plain
    // pointers to the scene's objects, so the scene has to outlive them, as the declaration order
    // here ensures.
    const LevelMarkers markers =
        ReadLevelMarkers(scene.Engine().GetWorld(), scene.Engine().GetResources().Components());
    const LevelFacilities built = scene.BuildEverything(markers);
    const MapRaster picture = DrawLevelMap(scene, markers, built);
    std::string error;
    if (!backend::WritePngFile(file, picture.Width(), picture.Height(), picture.Rgb(), error)) {
      err << "quietacres: --map: " << error << "\n";
      return 1;
    }
    out << "wrote the map of " << scene.Name() << " to " << file << "\n";
    return 0;
  } catch (const std::exception& e) {
    // Standard exceptions from loading, building or drawing end up here and become a message and a
    // status, like a failed write above.
    err << "quietacres: --map: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace app
