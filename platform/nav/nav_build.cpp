// Navigation mesh input (collider shapes as triangles) and the Recast pipeline for one tile.
#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/nav/nav_impl.hpp"
#include "platform/physics/collider.hpp"

namespace bw {
namespace {

// The flat sides run slightly inside the true circle: at radius 1 their middles are at cos(15°),
// about 0.97.
constexpr int lathe_segments = 12;

// Convex shapes only: a triangle facing the shape's centre is turned around.
struct ShapeWriter {
  NavGeometry& g;
  const Mat4& m;
  // In world space, like the corners it is compared with in tri().
  Vec3 centre;
  void tri(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 wa = Vec3(m * Vec4(a, 1)), wb = Vec3(m * Vec4(b, 1)), wc = Vec3(m * Vec4(c, 1));
    // Recast reads a triangle's up side from its corner order, so a floor wound the wrong way
    // would not be walkable. Judging by the world-space centre also puts right the order that a
    // mirroring matrix reverses.
    const Vec3 n = glm::cross(wb - wa, wc - wa);
    if (glm::dot(n, (wa + wb + wc) / 3.0f - centre) < 0)
      g.add_triangle(wa, wc, wb);
    else
      g.add_triangle(wa, wb, wc);
  }
  // The corners must go round the edge in order, since the split runs from a to c; the direction
  // does not matter, as tri() settles it.
  void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    tri(a, b, c);
    tri(a, c, d);
  }
};

void write_box(ShapeWriter& w, const ShapeDesc& d) {
  const Vec3 c = d.center, h = d.half_extents;
  // Takes a corner by its signs: (-1, 1, -1) is the top corner at low x and low z, before the
  // object's matrix is applied.
  auto p = [&](float x, float y, float z) { return c + Vec3(x * h.x, y * h.y, z * h.z); };
  w.quad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1));
  w.quad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));
  w.quad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1));
  w.quad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));
  w.quad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));
  w.quad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1));
}

// A shape turned about its axis: rings of (radius, offset along the axis), bottom to top.
void write_lathe(ShapeWriter& w, const ShapeDesc& d, const std::vector<std::pair<float, float>>& rings) {
  // The other two axes follow in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
  const int a = d.axis, u = (a + 1) % 3, v = (a + 2) % 3;
  auto point = [&](float r, float off, int seg) {
    const float ang = 2.0f * glm::pi<float>() * static_cast<float>(seg) / lathe_segments;
    Vec3 p = d.center;
    p[a] += off;
    p[u] += r * std::cos(ang);
    p[v] += r * std::sin(ang);
    return p;
  };
  for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    for (int s = 0; s < lathe_segments; ++s) {
      const auto [r0, o0] = rings[i];
      const auto [r1, o1] = rings[i + 1];
      const Vec3 a0 = point(r0, o0, s), a1 = point(r0, o0, s + 1), b0 = point(r1, o1, s), b1 = point(r1, o1, s + 1);
      // A ring of radius 0 is a single point, so one of the two triangles would have no area and
      // is left out. A cylinder thus gives 12 + 24 + 12 = 48 triangles.
      if (r0 > 0) w.tri(a0, a1, b1);
      if (r1 > 0) w.tri(a0, b1, b0);
    }
}

void write_shape(NavGeometry& g, const ShapeDesc& d, const Mat4& m) {
  ShapeWriter w{g, m, Vec3(m * Vec4(d.center, 1))};
  if (d.kind == ShapeDesc::Kind::box) return write_box(w, d);
  const float r = d.radius;
  std::vector<std::pair<float, float>> rings;
  if (d.kind == ShapeDesc::Kind::cylinder) {
    const float h = d.height * 0.5f;
    // The rings of radius 0 at both ends close the cylinder with flat discs.
    rings = {{0, -h}, {r, -h}, {r, h}, {0, h}};
  } else {
    // Half the straight part between the caps: height 2 and radius 0.5 give 0.5. A capsule too
    // short for its caps becomes a sphere, which is also how the remaining kinds are written.
    const float half = d.kind == ShapeDesc::Kind::capsule ? std::max(d.height * 0.5f - r, 0.0f) : 0.0f;
    constexpr int steps = 3;  // per quarter circle
    for (int i = 0; i <= 2 * steps; ++i) {
      const float ang = -glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(i) / steps;
      const float off = r * std::sin(ang) + (i < steps ? -half : i > steps ? half : 0.0f);
      // The middle ring is doubled for a capsule, and the wall between the two copies is its
      // straight part. A sphere needs it once, giving 7 rings against 8.
      if (i == steps && half > 0) {
        rings.push_back({r, -half});
        rings.push_back({r, half});
        continue;
      }
      // The poles are set to exactly 0, because the cosine of a rounded quarter turn is not quite
      // 0 and would pass the radius tests in write_lathe.
      rings.push_back({i == 0 || i == 2 * steps ? 0.0f : r * std::cos(ang), off});
    }
  }
  write_lathe(w, d, rings);
}

bool counts_for_navigation(const Collider& c, std::uint32_t mask) {
  // Triggers block nobody, and colliders attached to a body are left out because the mesh holds
  // only static scenery.
  if (!c.active_and_enabled() || c.is_trigger || c.attached_body() != nullptr) return false;
  const int layer = c.object()->layer();
  // The range is checked before the shift, which is undefined for a negative count or one above
  // 31.
  if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return false;
  for (const Object* o = c.object(); o != nullptr; o = o->parent()) {
    if (const auto* m = o->get<NavMeshModifier>(); m != nullptr && m->ignore_from_build) return false;
    if (o->get<NavMeshAgent>() != nullptr) return false;  // an agent is never its own obstacle
  }
  return true;
}

// An inactive object cuts off its whole subtree. The seen set is shared by the surfaces, so a
// collider below two of them is written once; it is entered only after passing the mask, so one
// surface's refusal does not keep it from the next.
void collect_below(const Object& o, std::uint32_t mask, NavGeometry& g, std::unordered_set<const Collider*>& seen) {
  if (!o.active_in_hierarchy()) return;
  for (const auto& b : o.behaviours())
    if (const auto* c = dynamic_cast<const Collider*>(b.get()); c != nullptr && counts_for_navigation(*c, mask))
      if (seen.insert(c).second) write_shape(g, c->shape(), o.world_matrix());
  for (const auto& child : o.children()) collect_below(*child, mask, g, seen);
}

// Takes the running hash as its start, so several values can be chained into one.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

}  // namespace

// The margin lets erosion and regions see the geometry beyond the tile's edge, so neighbouring
// tiles fit together. Radius 0.5 with cells of 0.2 gives 3 + 3 = 6.
int NavSettings::border_cells() const { return static_cast<int>(std::ceil(agent_radius / cell_size)) + 3; }

std::uint64_t NavSettings::hash() const {
  std::uint64_t h = 1469598103934665603ull;
  // Field by field, so a new setting must be added here or the hash will not change with it.
  for (float f : {agent_radius, agent_height, agent_max_climb, agent_max_slope, cell_size, cell_height}) h = fnv(h, &f, sizeof f);
  return fnv(h, &tile_size, sizeof tile_size);
}

void NavGeometry::add_triangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  // Corners are not shared between triangles: the second triangle starts at 3 and uses 3, 4 and 5.
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vec3& p : {a, b, c}) {
    verts.insert(verts.end(), {p.x, p.y, p.z});
    bmin = glm::min(bmin, p);
    bmax = glm::max(bmax, p);
  }
  tris.insert(tris.end(), {base, base + 1, base + 2});
}

// Detour allocated the block in dtCreateNavMeshData, so it must go back through Detour's own free.
NavTileData::~NavTileData() { dtFree(data); }

NavGeometry collect_nav_geometry(World& w, NavSettings& settings, bool& any_surface) {
  NavGeometry g;
  std::unordered_set<const Collider*> seen;
  any_surface = false;
  for (NavMeshSurface* s : w.find_behaviours<NavMeshSurface>()) {
    if (!s->active_and_enabled()) continue;
    // The first enabled surface sets the build settings for all; later ones add only their
    // objects, through their own layer mask. The lower limits keep the divisions by cell size from
    // meeting 0. Without an enabled surface, settings stays as the caller passed it.
    if (!any_surface) {
      settings = NavSettings{s->agent_radius,
                             s->agent_height,
                             s->agent_max_climb,
                             s->agent_max_slope,
                             std::max(s->cell_size, 0.01f),
                             std::max(s->cell_height, 0.01f),
                             std::clamp(s->tile_size, 8, 1024)};
      any_surface = true;
    }
    collect_below(*s->object(), static_cast<std::uint32_t>(s->layers), g, seen);
  }
  return g;
}

std::unique_ptr<NavTileData> build_nav_tile(const NavSettings& s, const NavGeometry& g, const std::vector<int>& tris, int tx,
                                            int ty) {
  // A null result stands both for a tile with nothing to walk on and for a build step that failed.
  if (tris.empty()) return nullptr;
  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.agent_max_slope;
  // Rounded to the strict side: with cells of 0.2, height 1.9 needs 10 cells, climb 0.5 allows 2
  // and radius 0.5 keeps 3 away.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  // Twelve world units turned into cells: 48 at a cell size of 0.25.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Six is the most corners Detour accepts in a polygon.
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tile_size;
  cfg.borderSize = s.border_cells();
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  const float tw = s.tile_world(), pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The padding matches borderSize, so the grid covers the tile plus its margin. Tile y runs along
  // world z.
  cfg.bmin[0] = static_cast<float>(tx) * tw - pad;
  cfg.bmin[1] = g.bmin.y - 1.0f;
  cfg.bmin[2] = static_cast<float>(ty) * tw - pad;
  cfg.bmax[0] = static_cast<float>(tx + 1) * tw + pad;
  cfg.bmax[1] = g.bmax.y + 1.0f;
  cfg.bmax[2] = static_cast<float>(ty + 1) * tw + pad;

  rcContext ctx(false);
  // Frees the intermediate results on each of the early returns below.
  struct Owned {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~Owned() {
      rcFreeHeightField(hf);
      rcFreeCompactHeightfield(chf);
      rcFreeContourSet(cset);
      rcFreePolyMesh(pmesh);
      rcFreePolyMeshDetail(dmesh);
    }
  } o;
  if (!rcCreateHeightfield(&ctx, *o.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
  const int nt = static_cast<int>(tris.size());
  std::vector<int> idx;
  idx.reserve(tris.size() * 3);
  // Only this tile's triangles are picked, but their indices still point into the full vertex
  // array, which is why all of it is passed on.
  for (int t : tris) idx.insert(idx.end(), {g.tris[3 * t], g.tris[3 * t + 1], g.tris[3 * t + 2]});
  std::vector<unsigned char> areas(tris.size(), 0);
  const int nv = static_cast<int>(g.verts.size() / 3);
  // Triangles too steep keep area 0 and are still rasterized, so they stand as obstacles.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.verts.data(), nv, idx.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, g.verts.data(), nv, idx.data(), areas.data(), nt, *o.hf, cfg.walkableClimb)) return nullptr;
  // The filters correct the walkable marks on the spans, so they must run before the compact
  // heightfield is made from them.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.hf);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf, *o.chf)) return nullptr;
  // Shrinks the walkable area by the agent's radius, so that paths can treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return nullptr;
  // The region step below reads this distance field.
  if (!rcBuildDistanceField(&ctx, *o.chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *o.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
  if (!rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset)) return nullptr;
  if (o.cset->nconts == 0) return nullptr;
  if (!rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) return nullptr;
  if (!rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *o.dmesh)) return nullptr;
  if (o.pmesh->npolys == 0) return nullptr;
  // Recast leaves the flags to the caller, and Detour's default query filter passes over a polygon
  // with none set.
  for (int i = 0; i < o.pmesh->npolys; ++i) o.pmesh->flags[i] = o.pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams p{};
  p.verts = o.pmesh->verts;
  p.vertCount = o.pmesh->nverts;
  p.polys = o.pmesh->polys;
  p.polyAreas = o.pmesh->areas;
  p.polyFlags = o.pmesh->flags;
  p.polyCount = o.pmesh->npolys;
  p.nvp = o.pmesh->nvp;
  p.detailMeshes = o.dmesh->meshes;
  p.detailVerts = o.dmesh->verts;
  p.detailVertsCount = o.dmesh->nverts;
  p.detailTris = o.dmesh->tris;
  p.detailTriCount = o.dmesh->ntris;
  // These three are in world units, unlike their counterparts in cfg, which count cells.
  p.walkableHeight = s.agent_height;
  p.walkableRadius = s.agent_radius;
  p.walkableClimb = s.agent_max_climb;
  p.tileX = tx;
  p.tileY = ty;
  p.tileLayer = 0;
  // The mesh's own bounds, without the border, are the ones its vertices are relative to.
  std::memcpy(p.bmin, o.pmesh->bmin, sizeof p.bmin);
  std::memcpy(p.bmax, o.pmesh->bmax, sizeof p.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  auto tile = std::make_unique<NavTileData>();
  // Detour copies what it needs into the new block, so the Recast results can be freed on return;
  // the tile owns that block from here.
  if (!dtCreateNavMeshData(&p, &tile->data, &tile->size)) return nullptr;
  return tile;
}

}  // namespace bw
