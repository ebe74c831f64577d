/*
 * Build checks the settings, gathers the scene into flat arrays, sizes a voxel grid from their
 * bounds, and runs Voxelize, Polygonize and ToDetour in that order. A stage reports failure by a
 * null pointer or an error string, which Build turns into result.error, returning without a mesh.
 * Recast's working objects sit in unique_ptrs with matching deleters, so an early return frees
 * them. No state is kept between builds.
 */
#include "platform/backend/RecastMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/engine/Quaternion.h"

namespace backend {

// Defined here because the header only forward-declares dtNavMesh.
void DtNavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

using engine::NavMeshBuildSettings;
using engine::NavMeshSource;
using engine::Vector3;

// Recast's grids stay far below this; a bigger one means a broken scene, not a big yard.
constexpr int kMaxGridCells = 4096;
// Detour's own limit for a polygon; dtCreateNavMeshData refuses a larger count.
constexpr int kMaxVertsPerPoly = 6;

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Triangles with their area ids, in the flat arrays Recast reads.
struct Geometry {
  std::vector<float> verts;
  // Three vertex indices per triangle against one entry in areas, so the two must grow together,
  // as AddTriangle makes them.
  std::vector<int> tris;
  std::vector<unsigned char> areas;

  int VertexCount() const { return static_cast<int>(verts.size() / 3); }
  int TriangleCount() const { return static_cast<int>(areas.size()); }
  int AddVertex(Vector3 v) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    return VertexCount() - 1;
  }
  void AddTriangle(int a, int b, int c, unsigned char area) {
    tris.insert(tris.end(), {a, b, c});
    areas.push_back(area);
  }
};

// The normal's vertical share is the cosine of the slope. With a limit of 45 degrees (cosine
// 0.707), a 30 degree face gives 0.866 and is walkable, while a 60 degree face gives 0.5 and is
// not.
unsigned char GroundArea(Vector3 a, Vector3 b, Vector3 c, float maxSlopeDegrees) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  float length = n.Magnitude();
  // A triangle with no area has no slope, and dividing by its zero length would yield NaN.
  if (length < 1e-9f) return RC_NULL_AREA;
  float cosSlope = std::fabs(n.y) / length;  // either winding
  return cosSlope >= std::cos(maxSlopeDegrees * engine::Mathf::Deg2Rad) ? RC_WALKABLE_AREA
                                                                        : RC_NULL_AREA;
}

void AddGroundTriangle(Geometry& g, Vector3 a, Vector3 b, Vector3 c, float maxSlope) {
  unsigned char area = GroundArea(a, b, c, maxSlope);
  // C++ leaves the order of the AddVertex calls open; each returns its own vertex's index, so the
  // triangle is right in whatever order they run.
  g.AddTriangle(g.AddVertex(a), g.AddVertex(b), g.AddVertex(c), area);
}

void AddGround(const NavMeshSource& source, Geometry& g) {
  float slope = source.settings.agentMaxSlope;
  for (const auto& t : source.triangles) AddGroundTriangle(g, t.a, t.b, t.c, slope);
  for (const auto& r : source.rectangles) {
    // A rectangle lies level at its centre's height and is split along the diagonal from a to c.
    // Sizes 4 by 2 around the origin put a at (-2, 0, -1) and c at (2, 0, 1).
    float hx = r.sizeX * 0.5f, hz = r.sizeZ * 0.5f;
    Vector3 a = r.center + Vector3{-hx, 0, -hz}, b = r.center + Vector3{-hx, 0, hz};
    Vector3 c = r.center + Vector3{hx, 0, hz}, d = r.center + Vector3{hx, 0, -hz};
    AddGroundTriangle(g, a, b, c, slope);
    AddGroundTriangle(g, a, c, d, slope);
  }
}

// The eight corners of a box, for the height range of the grid.
void AddBoxCorners(const engine::NavMeshBox& box, Geometry& g) {
  engine::Quaternion turn = engine::Quaternion::AngleAxis(box.yaw, Vector3::Up());
  Vector3 h = box.size * 0.5f;
  // The low three bits of i choose the signs: i = 5 is binary 101, giving +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    g.AddVertex(box.center + turn * local);
  }
}

// Fills every column the box covers with one unwalkable span from its bottom to its top.
// (Rasterizing its faces instead would leave open air inside a box tall enough for an
// agent, and the ground under it walkable.) A column counts as covered when the box reaches
// within half a cell of its centre, so thin walls still close the cells they touch.
void FillBox(rcContext& ctx, const engine::NavMeshBox& box, rcHeightfield& hf, int mergeThr) {
  // Turning a cell centre back by the yaw puts it in the box's own frame, where coverage is two
  // plain comparisons.
  engine::Quaternion untwist = engine::Quaternion::AngleAxis(-box.yaw, Vector3::Up());
  // The extra half cell catches thin walls: one 0.2 wide on 0.3 cells could slip between two
  // centres, but tested as 0.25 to either side it cannot.
  float hx = std::fabs(box.size.x) * 0.5f + hf.cs * 0.5f;
  float hz = std::fabs(box.size.z) * 0.5f + hf.cs * 0.5f;
  // Half the diagonal bounds the box at any yaw, so the loops visit a square around it and the
  // test inside drops the surplus cells.
  float reach = std::hypot(hx, hz);
  float bottom = box.center.y - std::fabs(box.size.y) * 0.5f - hf.bmin[1];
  float top = box.center.y + std::fabs(box.size.y) * 0.5f - hf.bmin[1];
  // Heights count from the grid's floor and round outwards: with cells 0.2 high, a box from 0.5 to
  // 1.1 fills cells 2 up to 6.
  int smin = std::max(0, static_cast<int>(std::floor(bottom / hf.ch)));
  int smax = std::min(RC_SPAN_MAX_HEIGHT, static_cast<int>(std::ceil(top / hf.ch)));
  // Catches boxes wholly above or below the storable range, and flat ones lying exactly on a cell
  // boundary.
  if (smax <= smin) return;
  int x0 = std::max(0, static_cast<int>(std::floor((box.center.x - reach - hf.bmin[0]) / hf.cs)));
  int x1 = std::min(hf.width - 1,
                    static_cast<int>(std::floor((box.center.x + reach - hf.bmin[0]) / hf.cs)));
  int z0 = std::max(0, static_cast<int>(std::floor((box.center.z - reach - hf.bmin[2]) / hf.cs)));
  int z1 = std::min(hf.height - 1,
                    static_cast<int>(std::floor((box.center.z + reach - hf.bmin[2]) / hf.cs)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      Vector3 cell{hf.bmin[0] + (static_cast<float>(x) + 0.5f) * hf.cs, box.center.y,
                   hf.bmin[2] + (static_cast<float>(z) + 0.5f) * hf.cs};
      Vector3 local = untwist * (cell - box.center);
      if (std::fabs(local.x) > hx || std::fabs(local.z) > hz) continue;
      // When spans merge with tops at most mergeThr cells apart, the higher area id wins. At a
      // threshold of 2, a box top at 3 over ground at 1 stays walkable; a top at 4 does not.
      rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                static_cast<unsigned short>(smax), RC_NULL_AREA, mergeThr);
    }
  }
}

// Needs at least one ground vertex, because rcCalcBounds reads the first one unconditionally;
// Build rejects empty ground beforehand.
void Bounds(const Geometry& ground, const Geometry& solids, float* bmin, float* bmax) {
  // The grid spans the ground; obstacles only widen its height range.
  rcCalcBounds(ground.verts.data(), ground.VertexCount(), bmin, bmax);
  if (solids.VertexCount() == 0) return;
  float smin[3], smax[3];
  rcCalcBounds(solids.verts.data(), solids.VertexCount(), smin, smax);
  bmin[1] = std::min(bmin[1], smin[1]);
  bmax[1] = std::max(bmax[1], smax[1]);
}

rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
  // nimbler than the real one. With cells 0.3 high, a height of 2.0 becomes 7 cells and a climb of
  // 0.4 becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  // Counted in cells, so the limit stays 12 metres whatever the cell size: 48 cells of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells too: at a cell size of 0.25, 64 cells cover 4 square metres.
  // Smaller isolated regions are dropped, and those under the merge size join a neighbour where
  // possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPoly;
  cfg.detailSampleDist = 6.0f * s.cellSize;
  cfg.detailSampleMaxError = 1.0f * s.cellHeight;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  cfg.bmax[1] += s.agentHeight;  // headroom above the highest ground
  // Width counts cells along x and height counts them along z, not upwards. The bounds must be
  // final by now.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

std::string CheckSettings(const NavMeshBuildSettings& s) {
  // The negated comparison also rejects NaN. Both sizes are divisors in MakeConfig.
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cell sizes must be positive";
  if (!(s.agentHeight > 0.0f) || s.agentRadius < 0.0f || s.agentMaxClimb < 0.0f)
    return "agent height must be positive, radius and climb not negative";
  // At 90 degrees the cosine limit in GroundArea would be about zero, and upright faces would pass
  // as ground.
  if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f))
    return "the walkable slope must lie in [0, 90) degrees";
  if (s.maxAgents < 1) return "the crowd must hold at least one agent";
  return {};
}

// The voxel stages: heightfield to polygon mesh with height detail.
struct PolygonStage {
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail;
  // Empty means mesh and detail are both complete; after a failure either may be null or half
  // built, so read this first.
  std::string error;
};

std::unique_ptr<rcCompactHeightfield, CompactDeleter> Voxelize(rcContext& ctx, const rcConfig& cfg,
                                                               const Geometry& ground,
                                                               const NavMeshSource& source) {
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return nullptr;
  // Ground first: see the note in the header.
  if (!rcRasterizeTriangles(&ctx, ground.verts.data(), ground.VertexCount(), ground.tris.data(),
                            ground.areas.data(), ground.TriangleCount(), *solid, cfg.walkableClimb))
    return nullptr;
  for (const auto& box : source.obstacles) FillBox(ctx, box, *solid, cfg.walkableClimb);
  // This filter makes low steps above walkable spans walkable again, so it must run before the
  // ledge filter, whose verdicts it could otherwise undo.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return nullptr;
  // With the edges pulled in by the radius, later path queries can treat an agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
  return chf;
}

PolygonStage Polygonize(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf) {
  PolygonStage out;
  // The watershed partition reads the distance field, and both store their results in chf for
  // contour tracing. The border is 0 because a single tile has no neighbours to overlap.
  if (!rcBuildDistanceField(&ctx, chf) ||
      !rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    out.error = "could not partition the walkable ground";
    return out;
  }
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    out.error = "could not trace the walkable outlines";
    return out;
  }
  out.mesh.reset(rcAllocPolyMesh());
  if (!out.mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.mesh)) {
    out.error = "could not build the walkable polygons";
    return out;
  }
  out.detail.reset(rcAllocPolyMeshDetail());
  // Height detail samples chf again, so the compact field must outlive this call.
  if (!out.detail || !rcBuildPolyMeshDetail(&ctx, *out.mesh, chf, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *out.detail)) {
    out.error = "could not build the height detail";
    return out;
  }
  return out;
}

DtNavMeshPtr ToDetour(const rcConfig& cfg, const NavMeshBuildSettings& s, rcPolyMesh& pm,
                      rcPolyMeshDetail& dm) {
  // Set before dtCreateNavMeshData, which copies the flags into the tile.
  for (int i = 0; i < pm.npolys; ++i)
    pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? RecastMeshBuilder::kWalkableFlag : 0;
  dtNavMeshCreateParams params{};
  params.verts = pm.verts;
  params.vertCount = pm.nverts;
  params.polys = pm.polys;
  params.polyAreas = pm.areas;
  params.polyFlags = pm.flags;
  params.polyCount = pm.npolys;
  params.nvp = pm.nvp;
  params.detailMeshes = dm.meshes;
  params.detailVerts = dm.verts;
  params.detailVertsCount = dm.nverts;
  params.detailTris = dm.tris;
  params.detailTriCount = dm.ntris;
  // Detour takes these in metres, so they come from the settings rather than from cfg's rounded
  // cell counts.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pm.bmin);
  rcVcopy(params.bmax, pm.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
  DtNavMeshPtr mesh(dtAllocNavMesh());
  // DT_TILE_FREE_DATA passes ownership of data to the mesh once init succeeds, so the success path
  // must not free it.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // a tile that failed to join the mesh is still ours
    return nullptr;
  }
  return mesh;
}

}  // namespace

RecastBuildResult RecastMeshBuilder::Build(const NavMeshSource& source) {
  RecastBuildResult result;
  const NavMeshBuildSettings& s = source.settings;
  result.error = CheckSettings(s);
  if (!result.error.empty()) return result;

  Geometry ground, solids;  // solids: only the obstacles' corners
  AddGround(source, ground);
  for (const auto& box : source.obstacles) AddBoxCorners(box, solids);
  if (ground.TriangleCount() == 0) {
    result.error = "the source has no walkable ground";
    return result;
  }
  float bmin[3], bmax[3];
  Bounds(ground, solids, bmin, bmax);
  rcConfig cfg = MakeConfig(s, bmin, bmax);
  // Checked before Voxelize allocates the grid. At a cell size of 0.25 the limit allows 1024
  // metres a side.
  if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells) {
    result.error = "the walkable ground is too large for its cell size";
    return result;
  }

  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  auto chf = Voxelize(ctx, cfg, ground, source);
  if (!chf) {
    result.error = "could not sample the walkable ground";
    return result;
  }
  PolygonStage polygons = Polygonize(ctx, cfg, *chf);
  if (!polygons.error.empty()) {
    result.error = polygons.error;
    return result;
  }
  // Tested ahead of ToDetour because Detour refuses an empty mesh, and its general message would
  // hide this cause.
  if (polygons.mesh->npolys == 0) {
    result.error = "no walkable ground is left once obstacles and the agent radius are cut out";
    return result;
  }
  result.mesh = ToDetour(cfg, s, *polygons.mesh, *polygons.detail);
  if (!result.mesh) {
    result.error = "Detour rejected the polygon mesh";
    return result;
  }
  result.polygons = polygons.mesh->npolys;
  result.heightBias = cfg.ch;
  return result;
}

}  // namespace backend
