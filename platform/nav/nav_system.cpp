/*
 * Keeps a tiled walking mesh in step with the scene's colliders and walks agents over it. Input
 * triangles are sorted into grid tiles and hashed; fill_cache builds the tiles whose hash is new,
 * and update_mesh swaps only the differing ones into the Detour mesh. Each physics step drops dead
 * agents, updates the mesh if someone wants it, then moves the agents. A changed mesh raises
 * mesh_version_, which makes an agent find its place and plan again before its next move. The
 * cache owns the tile data that the mesh points into.
 */
#include <DetourCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/nav/nav_impl.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"

namespace bw {
namespace {

// The corridor in NavMeshAgent::State is set up with the same number, so change the two together.
constexpr int max_path_polys = 2048;  // a walk across the whole town
constexpr int max_straight = 256;
// Search nodes per query, at most 65535 in Detour. A search that runs out of them yields a partial
// path.
constexpr int query_nodes = 16384;
// Lets a destination a little off the mesh (a player on a step, a point inside an obstacle's
// skirt) still find the nearest place to walk to.
const Vec3 destination_reach(3.0f, 6.0f, 3.0f);
// Half extents of the search box: an agent may be 1.5 units off sideways and 3 up or down.
const Vec3 agent_reach(1.5f, 3.0f, 1.5f);

// FNV-style hash over bytes, so the order of the triangles counts too.
std::uint64_t tile_hash(std::uint64_t settings, int tx, int ty, const NavGeometry& g, const std::vector<int>& tris) {
  std::uint64_t h = settings;
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  // The grid place is part of the hash because tile data carries its own place: equal ground in
  // two tiles must not share one buffer.
  mix(&tx, sizeof tx);
  mix(&ty, sizeof ty);
  // Hashes coordinates, not indices, so geometry added elsewhere that shifts the indices leaves
  // this tile's hash alone.
  for (int t : tris)
    for (int k = 0; k < 3; ++k) mix(&g.verts[3 * g.tris[3 * t + k]], 3 * sizeof(float));
  return h;
}

Vec3 v3(const float* p) { return {p[0], p[1], p[2]}; }

// Turns `q` towards facing `dir` (horizontal) by at most `max_deg`.
Quat turn_towards(const Quat& q, Vec3 dir, float max_deg) {
  dir.y = 0;
  if (glm::length(dir) < 1e-4f) return q;
  const Quat want = glm::quatLookAtLH(glm::normalize(dir), Vec3(0, 1, 0));
  const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(q) * want)));
  if (angle <= max_deg || angle < 1e-3f) return want;
  // With 90 degrees to turn and max_deg 2.4, this goes 2.4 / 90, about 0.027 of the way.
  return glm::slerp(q, want, max_deg / angle);
}

}  // namespace

bool NavSystem::Impl::init_mesh(const NavSettings& s) {
  if (mesh && settings == s) return true;
  // The new mesh starts empty, so the record of its tiles must go too. The cache may stay: its
  // hashes start from the settings.
  tiles.clear();
  settings = s;
  mesh.reset(dtAllocNavMesh());
  query.reset(dtAllocNavMeshQuery());
  dtNavMeshParams p{};
  p.orig[0] = p.orig[1] = p.orig[2] = 0;  // a fixed grid, so tiles of a level keep their place across loads
  p.tileWidth = p.tileHeight = s.tile_world();
  // With 32-bit references, 4096 tiles take 12 bits and 1024 polygons 10. That leaves the 10 salt
  // bits Detour insists on, so raising either number makes init fail.
  p.maxTiles = 4096;
  p.maxPolys = 1024;
  if (dtStatusFailed(mesh->init(&p)) || dtStatusFailed(query->init(mesh.get(), query_nodes))) {
    log_error("navigation mesh could not be set up");
    // Without a mesh the early return above cannot be taken, so a later call tries again with the
    // same settings.
    mesh.reset();
    query.reset();
    return false;
  }
  return true;
}

void NavSystem::Impl::clear() {
  if (mesh)
    for (auto& [xy, h] : tiles) {
      unsigned char* data = nullptr;
      int size = 0;
      // The buffer handed back is ignored: it belongs to the cache, which may lend it to the mesh
      // again.
      mesh->removeTile(mesh->getTileRefAt(xy.first, xy.second, 0), &data, &size);
    }
  tiles.clear();
}

bool NavSystem::Impl::nearest(const Vec3& p, const Vec3& extents, dtPolyRef& ref, Vec3& out) const {
  if (!query) return false;
  float np[3];
  ref = 0;
  // Detour reports success with a zero reference when the box holds no polygon, hence the second
  // test. `out` is left alone on failure.
  if (dtStatusFailed(query->findNearestPoly(&p.x, &extents.x, &filter, &ref, np)) || ref == 0) return false;
  out = v3(np);
  return true;
}

// Sums the legs of the straightened path from the agent's place to the corridor's target, counting
// the first max_straight points at most.
float NavSystem::Impl::path_length(const dtPathCorridor& c) const {
  if (c.getPathCount() == 0) return 0;
  float pts[max_straight * 3];
  int n = 0;
  query->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), pts, nullptr, nullptr, &n, max_straight);
  float len = 0;
  for (int i = 1; i < n; ++i) len += dtVdist(&pts[3 * (i - 1)], &pts[3 * i]);
  return len;
}

NavSystem::NavSystem() : impl_(std::make_unique<Impl>()) {
  impl_->filter.setIncludeFlags(1);
  impl_->filter.setExcludeFlags(0);
}

NavSystem::~NavSystem() { impl_->clear(); }

NavSystem* nav(World& w) { return w.facility<NavSystem>(); }

bool NavSystem::has_mesh() const { return impl_->mesh && !impl_->tiles.empty(); }

void NavSystem::add_agent(NavMeshAgent& a) {
  for (auto& r : agents_)
    if (r.get() == &a) return;
  agents_.emplace_back(&a);
}

namespace {

struct TilePlan {
  std::map<std::pair<int, int>, std::vector<int>> per_tile;  // input triangles reaching each tile
  std::map<std::pair<int, int>, std::uint64_t> wanted;       // each tile's input hash
};

TilePlan plan_tiles(const NavSettings& s, const NavGeometry& g) {
  TilePlan plan;
  // Tiles overlap by their border, so a triangle may reach into several.
  const float tw = s.tile_world(), pad = static_cast<float>(s.border_cells()) * s.cell_size;
  const int nt = static_cast<int>(g.tris.size() / 3);
  for (int t = 0; t < nt; ++t) {
    Vec3 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 3; ++k) {
      const Vec3 p = v3(&g.verts[3 * g.tris[3 * t + k]]);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // Floor, not a plain cast, keeps negative coordinates in their own tile: with tiles of 12.8, x
    // = -0.5 belongs to tile -1, where a cast would give 0. With a pad of 1, a triangle from x 12
    // to 13 spans 11 to 14 and reaches tiles 0 and 1.
    const int x0 = static_cast<int>(std::floor((lo.x - pad) / tw)), x1 = static_cast<int>(std::floor((hi.x + pad) / tw));
    const int z0 = static_cast<int>(std::floor((lo.z - pad) / tw)), z1 = static_cast<int>(std::floor((hi.z + pad) / tw));
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) plan.per_tile[{x, z}].push_back(t);
  }
  const std::uint64_t sh = s.hash();
  for (auto& [xy, tris] : plan.per_tile) plan.wanted[xy] = tile_hash(sh, xy.first, xy.second, g, tris);
  return plan;
}

// Builds the planned tiles the cache lacks, on every core: each tile is built from its own input
// alone, so the result is the same however the work is shared. Returns how many were built.
int fill_cache(NavSystem::Impl& m, const NavSettings& s, const NavGeometry& g, const TilePlan& plan) {
  std::vector<std::pair<std::pair<int, int>, std::uint64_t>> missing;
  for (const auto& [xy, h] : plan.wanted)
    if (!m.cache.count(h)) missing.emplace_back(xy, h);
  std::vector<std::unique_ptr<NavTileData>> built(missing.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // Each thread claims the next index and writes only its own slot of `built`; the cache is not
    // touched until all have joined.
    for (std::size_t i = next++; i < missing.size(); i = next++) {
      const auto& [xy, h] = missing[i];
      built[i] = build_nav_tile(s, g, plan.per_tile.at(xy), xy.first, xy.second);
    }
  };
  // The calling thread works too, so it is left out of the count, and a helper needs four missing
  // tiles to be worth starting. With 8 cores and 10 tiles, min(7, 2) gives 2 helpers.
  const std::size_t helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1, missing.size() / 4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  // Null results are stored as well, so an empty tile is not built again.
  for (std::size_t i = 0; i < missing.size(); ++i) m.cache.emplace(missing[i].second, std::move(built[i]));
  return static_cast<int>(missing.size());
}

}  // namespace

void NavSystem::scene_loaded(World& w) {
  dirty_ = true;
  // The tiles of a scene with a surface are made while the loading screen still shows, so the
  // first frames of play do not stop for them; the mesh itself waits until it is wanted.
  NavSettings s = impl_->settings;
  bool any = false;
  const NavGeometry g = collect_nav_geometry(w, s, any);
  if (any && !g.tris.empty()) fill_cache(*impl_, s, g, plan_tiles(s, g));
}

bool NavSystem::update_mesh(World& w) {
  // Comparing a running count folds any number of switches since the last look into one rebuild.
  if (const PhysicsWorld* p = physics(w); p != nullptr && p->static_switches() != static_switches_seen_) {
    static_switches_seen_ = p->static_switches();
    dirty_ = true;
  }
  if (!dirty_) return has_mesh();
  dirty_ = false;
  Impl& m = *impl_;
  NavSettings s = m.settings;
  bool any = false;
  const NavGeometry g = collect_nav_geometry(w, s, any);
  stats_ = Stats{};
  if (!any || g.tris.empty()) {
    if (!m.tiles.empty()) ++mesh_version_;
    m.clear();
    return false;
  }
  // Must come before the tile comparison: new settings empty m.tiles, so every wanted tile is
  // added afresh.
  if (!m.init_mesh(s)) return false;

  TilePlan plan = plan_tiles(s, g);
  auto& wanted = plan.wanted;
  // Must run before the adding loop, which relies on finding each wanted hash in the cache.
  stats_.tiles_built = fill_cache(m, s, g, plan);
  int added = 0;

  bool changed = false;
  for (auto it = m.tiles.begin(); it != m.tiles.end();) {
    auto w_it = wanted.find(it->first);
    if (w_it != wanted.end() && w_it->second == it->second) {
      ++stats_.tiles_kept;
      ++it;
      continue;
    }
    unsigned char* data = nullptr;
    int size = 0;
    // Stale tiles leave first, since Detour refuses a tile where one already stands.
    m.mesh->removeTile(m.mesh->getTileRefAt(it->first.first, it->first.second, 0), &data, &size);
    it = m.tiles.erase(it);
    changed = true;
  }
  for (auto& [xy, h] : wanted) {
    if (m.tiles.count(xy)) continue;
    auto c = m.cache.find(h);
    ++added;
    changed = true;
    if (!c->second) continue;  // nothing walkable there
    // Flags of 0 leave the buffer with the cache, so a cache entry must not be erased while its
    // tile is in the mesh.
    if (dtStatusFailed(m.mesh->addTile(c->second->data, c->second->size, 0, 0, nullptr))) {
      log_warning("navigation tile ", xy.first, ",", xy.second, " could not be added");
      continue;
    }
    m.tiles[xy] = h;
  }
  stats_.tiles = static_cast<int>(m.tiles.size());
  // `added` includes the fresh ones: 10 added with 3 built means 7 came from the cache.
  stats_.tiles_from_cache = added - stats_.tiles_built;
  if (changed) ++mesh_version_;
  return has_mesh();
}

bool NavSystem::find_path(const Vec3& from, const Vec3& to, std::vector<Vec3>& out) {
  out.clear();
  Impl& m = *impl_;
  if (!has_mesh()) return false;
  dtPolyRef a = 0, b = 0;
  Vec3 pa, pb;
  if (!m.nearest(from, agent_reach, a, pa) || !m.nearest(to, destination_reach, b, pb)) return false;
  dtPolyRef polys[max_path_polys];
  int n = 0;
  m.query->findPath(a, b, &pa.x, &pb.x, &m.filter, polys, &n, max_path_polys);
  if (n == 0) return false;
  Vec3 end = pb;
  // When the goal cannot be reached, the search ends in another polygon; the path then stops at
  // that polygon's point nearest the goal.
  if (polys[n - 1] != b) m.query->closestPointOnPoly(polys[n - 1], &pb.x, &end.x, nullptr);
  float pts[max_straight * 3];
  int np = 0;
  m.query->findStraightPath(&pa.x, &end.x, polys, n, pts, nullptr, nullptr, &np, max_straight);
  for (int i = 0; i < np; ++i) out.push_back(v3(&pts[3 * i]));
  return !out.empty();
}

bool NavSystem::nearest_point(const Vec3& p, Vec3& out, float reach) {
  dtPolyRef ref = 0;
  return has_mesh() && impl_->nearest(p, Vec3(reach), ref, out);
}

void NavSystem::physics_step(World& w) {
  // Dead references go first because the test below dereferences each one.
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [](const Ref<NavMeshAgent>& r) { return !r; }), agents_.end());
  const bool wanted = eager_surfaces_ > 0 || std::any_of(agents_.begin(), agents_.end(),
                                                         [](const Ref<NavMeshAgent>& r) { return r->active_and_enabled(); });
  // When nobody wants the mesh, dirty_ stays set and the build is put off.
  if (wanted) update_mesh(w);
  move_agents(w);
}

void NavSystem::move_agents(World& w) {
  Impl& m = *impl_;
  const float dt = static_cast<float>(w.time().fixed_delta);
  // Walking a copy keeps the loop valid if agents_ changes meanwhile.
  const auto snapshot = agents_;
  for (const auto& r : snapshot) {
    NavMeshAgent* a = r.get();
    if (a == nullptr || !a->active_and_enabled()) continue;
    NavMeshAgent::State& st = *a->state_;
    Object& obj = *a->object();
    if (!has_mesh()) {
      a->pending_ = a->has_path_ = false;
      a->velocity_ = Vec3(0);
      st.anchored = false;
      continue;
    }
    const Vec3 offset(0, a->base_offset, 0);
    const Vec3 pos = obj.position() - offset;
    if (!st.anchored || st.mesh_version != mesh_version_ || glm::length(obj.position() - st.written) > 1e-3f) {
      // First step, a new mesh, or game code moved the object: find its place on the mesh again.
      dtPolyRef ref = 0;
      Vec3 on;
      st.anchored = m.nearest(pos, agent_reach, ref, on);
      if (!st.anchored) {
        a->velocity_ = Vec3(0);
        // pending_ is kept, so a waiting destination is taken up once the agent is back on the
        // mesh.
        continue;
      }
      st.corridor.reset(ref, &on.x);
      st.mesh_version = mesh_version_;
      // The reset corridor holds just one polygon, so an existing path has to be searched again.
      st.replan = a->has_path_;
      // Without this an agent standing still would be placed anew at every step.
      st.written = obj.position();
    }
    if (a->pending_ || st.replan) plan(*a);
    if (!a->has_path_) {
      a->velocity_ = Vec3(0);
      st.speed_now = 0;
      continue;
    }
    a->remaining_ = m.path_length(st.corridor);
    const float to_go = a->remaining_ - std::max(a->stopping_distance, 0.0f);
    if (a->is_stopped || to_go <= 1e-4f) {
      a->velocity_ = Vec3(0);
      st.speed_now = 0;
      continue;
    }
    float target = a->speed;
    // The highest speed that can still brake in the distance left, v = sqrt(2ad). With
    // acceleration 8 and 0.5 to go that is about 2.83; a speed of 3.5 starts to drop at about
    // 0.77.
    if (a->auto_braking && a->acceleration > 0) target = std::min(target, std::sqrt(2.0f * a->acceleration * to_go));
    st.speed_now = st.speed_now < target ? std::min(target, st.speed_now + a->acceleration * dt) : target;
    float step = std::min(st.speed_now * dt, to_go);

    float corners[4 * 3];
    unsigned char flags[4];
    dtPolyRef cpolys[4];
    const int nc = st.corridor.findCorners(corners, flags, cpolys, 4, m.query.get(), &m.filter);
    Vec3 p = v3(st.corridor.getPos());
    const Vec3 start = p;
    // Spends the step leg by leg: 0.07 with a corner 0.05 away reaches the corner and carries 0.02
    // into the next leg. A corner at zero distance takes the else branch, so nothing is divided by
    // zero.
    for (int i = 0; i < nc && step > 0; ++i) {
      const Vec3 c = v3(&corners[3 * i]);
      const float d = glm::length(c - p);
      if (d >= step) {
        p += (c - p) / d * step;
        step = 0;
      } else {
        p = c;
        step -= d;
      }
    }
    // The corridor keeps the move on the mesh and may alter it, so the position is read back and
    // the velocity taken from the real movement.
    st.corridor.movePosition(&p.x, m.query.get(), &m.filter);
    const Vec3 now = v3(st.corridor.getPos());
    a->velocity_ = (now - start) / dt;
    obj.set_position(now + offset);
    if (a->update_rotation) obj.set_rotation(turn_towards(obj.rotation(), a->velocity_, a->angular_speed * dt));
    st.written = obj.position();
    a->remaining_ = m.path_length(st.corridor);
  }
}

void NavSystem::plan(NavMeshAgent& a) {
  Impl& m = *impl_;
  NavMeshAgent::State& st = *a.state_;
  // A target shifted by under half a unit only drags the corridor's end along, saving a full
  // search. After a replan the corridor no longer leads there, so this is ruled out.
  const bool small_move = a.has_path_ && !st.replan && glm::length(a.destination_ - v3(st.corridor.getTarget())) < 0.5f;
  // Cleared before the outcome is known: a destination that fails is not tried again until it is
  // set anew.
  a.pending_ = false;
  st.replan = false;
  if (small_move && st.corridor.moveTargetPosition(&a.destination_.x, m.query.get(), &m.filter)) return;
  dtPolyRef end = 0;
  Vec3 end_pos;
  if (!m.nearest(a.destination_, destination_reach, end, end_pos)) {
    a.has_path_ = false;
    a.remaining_ = 0;
    return;
  }
  dtPolyRef polys[max_path_polys];
  int n = 0;
  m.query->findPath(st.corridor.getFirstPoly(), end, st.corridor.getPos(), &end_pos.x, &m.filter, polys, &n, max_path_polys);
  if (n == 0) {
    a.has_path_ = false;
    a.remaining_ = 0;
    return;
  }
  Vec3 target = end_pos;
  if (polys[n - 1] != end) m.query->closestPointOnPoly(polys[n - 1], &end_pos.x, &target.x, nullptr);  // partial path
  st.corridor.setCorridor(&target.x, polys, n);
  a.has_path_ = true;
}

}  // namespace bw
