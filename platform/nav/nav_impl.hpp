#pragma once
// Shared by the navigation sources only.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/nav/nav_agent.hpp"
#include "platform/nav/nav_mesh.hpp"

namespace bw {

struct NavSettings {
  float agent_radius = 0.4f, agent_height = 1.8f, agent_max_climb = 0.4f, agent_max_slope = 45.0f;
  float cell_size = 0.2f, cell_height = 0.1f;
  int tile_size = 64;
  bool operator==(const NavSettings&) const = default;
  float tile_world() const { return static_cast<float>(tile_size) * cell_size; }
  int border_cells() const;
  std::uint64_t hash() const;
};

// Input triangles in world space.
struct NavGeometry {
  std::vector<float> verts;
  std::vector<int> tris;
  Vec3 bmin{1e30f}, bmax{-1e30f};
  void add_triangle(const Vec3& a, const Vec3& b, const Vec3& c);
};

// Tile data made by dtCreateNavMeshData; owned here, lent to the mesh while it is added.
struct NavTileData {
  unsigned char* data = nullptr;
  int size = 0;
  NavTileData() = default;
  NavTileData(const NavTileData&) = delete;
  NavTileData& operator=(const NavTileData&) = delete;
  ~NavTileData();
};

// One tile through Recast; null when the tile has nothing walkable.
std::unique_ptr<NavTileData> build_nav_tile(const NavSettings& s, const NavGeometry& g, const std::vector<int>& tris, int tx,
                                            int ty);
// Triangles of every collider that counts as ground or obstacle below the active surfaces.
NavGeometry collect_nav_geometry(World& w, NavSettings& settings, bool& any_surface);

struct NavMeshAgent::State {
  dtPathCorridor corridor;
  bool anchored = false;
  bool replan = false;
  std::uint64_t mesh_version = 0;
  Vec3 written{0, 0, 0};
  float speed_now = 0;
  State() { corridor.init(2048); }
};

struct NavSystem::Impl {
  struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  NavSettings settings;
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  std::map<std::pair<int, int>, std::uint64_t> tiles;                     // in the mesh now: input hash
  std::unordered_map<std::uint64_t, std::unique_ptr<NavTileData>> cache;  // by input hash; null: empty tile

  bool init_mesh(const NavSettings& s);
  void clear();
  bool nearest(const Vec3& p, const Vec3& extents, dtPolyRef& ref, Vec3& out) const;
  float path_length(const dtPathCorridor& c) const;
};

}  // namespace bw
