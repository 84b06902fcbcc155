/*
 * Mirrors the scene's colliders and rigid bodies into a Bullet world, steps it, writes the
 * resulting poses and velocities back, and turns contact manifolds into enter, stay and exit
 * events. Registering or changing a collider merely queues its record; the next sync builds or
 * moves the Bullet side. Solid colliders on a body become children of that body's compound shape,
 * while triggers and colliders without a body get a Bullet object of their own. A step runs in a
 * fixed order: sync, load velocities and pushes, simulate, read back, dispatch contacts. Ray and
 * sphere queries use the same records and sync first when the structure, frame or fixed time has
 * changed since the last sync.
 */
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace bw {
namespace {

// Manifold points closer than this count as touching. Triggers want a true overlap; resting
// solid contacts hover around zero, so they get a little slack to not flicker in and out.
constexpr float trigger_touch = 0.0f;
constexpr float solid_touch = 0.02f;

struct BodyRec;
struct ColRec;

// The user pointer of every Bullet object we own. It names records of this world, which in turn
// hold only Refs into the scene, so a Bullet object never keeps a raw scene pointer.
struct Proxy {
  ColRec* standalone = nullptr;  // a collider with its own Bullet object
  BodyRec* body = nullptr;       // a body's compound: child index -> collider
  ColRec* at(int child) const;
};

// The Bullet side of one collider. desc, scale, trigger and body hold what it was last built from,
// so sync_collider can tell whether a rebuild is needed. Records live behind unique_ptr in
// Impl::colliders, so the raw pointers to them and to their proxy survive a rehash. shape is
// declared before object so that it is destroyed after the object that points at it.
struct ColRec {
  Ref<Collider> collider;
  // The queue holds this index rather than a pointer, so an entry whose record has been erased
  // meanwhile is simply not found.
  std::uint32_t key = 0;  // the collider's handle index
  ShapeDesc desc;
  Vec3 scale{1, 1, 1};
  bool trigger = false;
  BodyRec* body = nullptr;  // attached body (a solid collider sits in its compound)
  bool in_compound = false;
  int child = -1;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone only
  Proxy proxy;
  bool built = false;
  bool queued = false;  // waits in Impl::queue to be looked at
};

// The Bullet side of one Rigidbody. children is the solid subset of members, in compound order,
// and is refilled by build_body; members outlasts such a rebuild and is what the compound is made
// from. compound is declared before body because the body points at it and must be destroyed
// first.
struct BodyRec {
  // The settings baked into the Bullet body when it is built. sync_poses compares them with the
  // Rigidbody's current ones and rebuilds the body on a difference.
  struct Config {
    float mass = 1;
    bool kinematic = false;
    bool gravity = true;
    Vec3 angular_factor{1, 1, 1};
    float angular_damping = 0;
    bool operator==(const Config&) const = default;
  };
  Ref<Rigidbody> rb;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColRec*> children;  // compound child index -> collider
  std::vector<ColRec*> members;   // every collider built onto this body, triggers included
  Proxy proxy;
  Config config;
  // Starts true so that the first sync_poses builds the body, and is set again when a solid
  // collider joins or leaves the compound.
  bool dirty = true;
  // The object's pose as physics last left it. If the object reads differently at the next sync,
  // something other than physics moved it.
  Vec3 written_pos{0};
  Quat written_rot{1, 0, 0, 0};
  btTransform bullet_pose = btTransform::getIdentity();  // as last written to or read from Bullet
  bool dynamic() const { return !config.kinematic; }
};

// Turns a Bullet child index into a collider record. An index out of range, such as -1, still
// resolves when the compound has a single child, as there is nothing to confuse it with; with two
// or more the result is null and callers drop the hit.
ColRec* Proxy::at(int child) const {
  if (standalone != nullptr) return standalone;
  if (body != nullptr && child >= 0 && child < static_cast<int>(body->children.size())) return body->children[child];
  if (body != nullptr && body->children.size() == 1) return body->children[0];
  return nullptr;
}

const Proxy* proxy_of(const btCollisionObject* o) { return static_cast<const Proxy*>(o->getUserPointer()); }

bool same_body(const ColRec& a, const ColRec& b) { return a.body != nullptr && a.body == b.body; }

// The reporting rule, applied in the broadphase (to skip the work) and again to each pair.
bool pair_reports(const ColRec& a, const ColRec& b) {
  // Two static colliders do not report, even if one is a trigger, because neither has a body. A
  // trigger reports against a kinematic body, but a solid pair needs at least one dynamic side, so
  // a kinematic lift passing through a wall gives no events.
  if (same_body(a, b)) return false;
  if (a.trigger || b.trigger) return a.body != nullptr || b.body != nullptr;
  return (a.body != nullptr && a.body->dynamic()) || (b.body != nullptr && b.body->dynamic());
}

// Asked by Bullet before it computes contacts for two overlapping bounds. A proxy with a body
// stands for the whole compound, so it is judged by the body rather than by single colliders.
struct Filter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Proxy* a = proxy_of(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Proxy* b = proxy_of(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a == nullptr || b == nullptr) return false;
    // Triggers never enter a compound, so both sides are solid here and one of them has to be
    // dynamic.
    if (a->body != nullptr && b->body != nullptr) return a->body != b->body && (a->body->dynamic() || b->body->dynamic());
    if (a->body != nullptr || b->body != nullptr) {
      const BodyRec* body = a->body != nullptr ? a->body : b->body;
      const ColRec* col = a->standalone != nullptr ? a->standalone : b->standalone;
      // A trigger riding a body overlaps that body's own compound nearly all the time and must not
      // meet it.
      if (col->body == body) return false;
      return col->trigger || body->dynamic() || (col->body != nullptr && col->body->dynamic());
    }
    return pair_reports(*a->standalone, *b->standalone);
  }
};

// Puts the smaller index in the high half, so the order of the arguments does not matter: 7 and 3,
// or 3 and 7, both give 3 << 32 | 7. Sorting by this key gives events a repeatable order.
std::uint64_t pair_key(const Collider& a, const Collider& b) {
  const std::uint64_t x = a.handle_index(), y = b.handle_index();
  return x < y ? (x << 32 | y) : (y << 32 | x);
}

btTransform pose(const Vec3& p, const Quat& q) { return btTransform(to_bt(q), to_bt(p)); }

bool near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-5f; }
// q and -q are the same rotation, so the sign of the dot product is dropped before comparing.
bool near(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f; }

}  // namespace

struct PhysicsWorld::Impl {
  // A touching pair, carried from step to step while contact lasts. The entered flags record which
  // side has been told of the enter, and end_pair sends an exit to those sides alone.
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    bool entered_a = false, entered_b = false;
  };

  // The world keeps pointers to the config, dispatcher, broadphase and solver, so they are
  // declared before it and outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;

  std::unordered_map<std::uint32_t, std::unique_ptr<ColRec>> colliders;  // by handle index
  std::unordered_map<std::uint32_t, std::unique_ptr<BodyRec>> bodies;
  std::unordered_map<std::uint64_t, Pair> pairs;
  // Colliders to look at in the next sync: switched on or off, moved (with their object or an
  // ancestor), or let go by their body. The others are as they were, so a step costs what moved.
  std::vector<std::uint32_t> queue;
  // Rises when a solid collider without a body is built or taken down, so a caller can compare
  // numbers to learn that the static scene was rebuilt.
  std::uint64_t static_version = 0;
  // Set by registration and change calls and cleared by sync; it makes a query sync again even
  // within the same frame and fixed step.
  bool structure_dirty = true;
  std::int64_t synced_frame = -1;
  double synced_fixed = -1;

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet refreshes the bounds of awake objects only; colliders without a body sleep, and
    // sync refreshes theirs when they move.
    world.setForceUpdateAllAabbs(false);
  }
  // The filter and the record maps are declared after the world and would be destroyed before it,
  // so the Bullet objects are taken out here while everything still exists. Colliders go first
  // because unbuild edits the member list of their body's record.
  ~Impl() {
    for (auto& [k, c] : colliders) unbuild(*c);
    for (auto& [k, b] : bodies) remove_bullet_body(*b);
  }

  // --- records ---------------------------------------------------------------------------

  void enqueue(ColRec& c) {
    // The flag keeps a record from being queued twice, for example when it has both moved and
    // changed its shape.
    if (c.queued) return;
    c.queued = true;
    queue.push_back(c.key);
  }

  // Handle slots are reused, so finding the index is not enough: the record must still refer to
  // this very collider, or it belongs to an earlier owner of the slot.
  ColRec* record_of(const Collider& c) {
    auto it = colliders.find(c.handle_index());
    return it != colliders.end() && it->second->collider.get() == &c ? it->second.get() : nullptr;
  }

  // Queues every collider on `o` and below it.
  void enqueue_branch(const Object& o) {
    // Colliders without a record are passed over, so moving a switched-off collider costs no more
    // than the lookup.
    for (const auto& b : o.behaviours())
      if (const auto* c = dynamic_cast<const Collider*>(b.get()))
        if (ColRec* r = record_of(*c)) enqueue(*r);
    for (const auto& child : o.children()) enqueue_branch(*child);
  }

  // Wakes the sleeping bodies whose bounds touch `o`'s: a still collider that appears, goes or
  // moves changes what holds them up or what they are in.
  void wake_near(const btCollisionObject& o) {
    struct Waker final : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* p) override {
        auto* obj = static_cast<btCollisionObject*>(p->m_clientObject);
        if (btRigidBody* rb = btRigidBody::upcast(obj); rb != nullptr && !rb->isActive() && !rb->isStaticOrKinematicObject())
          rb->activate(true);
        // Returning true lets the broadphase go on to the next overlap, so one call wakes every
        // sleeping neighbour.
        return true;
      }
    } waker;
    btVector3 lo, hi;
    // The bounds come from the object's present transform, so a caller moving it has to call this
    // both before and after the move.
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    broadphase.aabbTest(lo, hi, waker);
  }

  // Takes a collider out of Bullet and resets its record, which stays in the map. On a record that
  // was never built it changes nothing. The neighbours are woken while the object still has its
  // shape and transform, since the bounds are worked out from them.
  void unbuild(ColRec& c) {
    if (c.object) {
      if (c.body == nullptr) wake_near(*c.object);
      world.removeCollisionObject(c.object.get());
      c.object.reset();
      if (c.body == nullptr && !c.trigger) ++static_version;
    }
    if (c.body != nullptr) {
      // A solid child has no object of its own to remove. Marking the body dirty makes build_body
      // form a new compound from the members that remain.
      if (c.in_compound) c.body->dirty = true;
      std::erase(c.body->members, &c);
    }
    c.shape.reset();
    c.body = nullptr;
    c.in_compound = false;
    c.child = -1;
    c.built = false;
  }

  // The body leaves the world before it is destroyed, and goes before the compound it points at.
  // members is left alone, so build_body can call this and then fill a new compound from the same
  // list.
  void remove_bullet_body(BodyRec& b) {
    if (b.body) {
      wake_near(*b.body);
      world.removeRigidBody(b.body.get());
    }
    b.body.reset();
    b.compound.reset();
    b.children.clear();
    b.dirty = true;
  }

  void drop_body(std::uint32_t key) {
    auto it = bodies.find(key);
    if (it == bodies.end()) return;
    BodyRec* b = it->second.get();
    // Its colliders are built again next sync: onto another body, or as they are without one.
    for (ColRec* c : std::vector<ColRec*>(b->members)) {
      // This takes the collider out of b->members, which is why the loop walks a copy.
      unbuild(*c);
      enqueue(*c);
    }
    remove_bullet_body(*b);
    bodies.erase(it);
  }

  // Finds or creates the record for a Rigidbody. A new record has no Bullet body yet; it starts
  // dirty and sync_poses builds it. The returned pointer holds until drop_body, because the map
  // owns records through unique_ptr.
  BodyRec* body_for(Rigidbody* rb) {
    if (rb == nullptr) return nullptr;
    const std::uint32_t key = rb->handle_index();
    auto it = bodies.find(key);
    if (it != bodies.end() && it->second->rb.get() == rb) return it->second.get();
    if (it != bodies.end()) drop_body(key);  // a record left by a destroyed body in the same slot
    auto rec = std::make_unique<BodyRec>();
    rec->rb = rb;
    return (bodies[key] = std::move(rec)).get();
  }

  static BodyRec::Config config_of(const Rigidbody& rb) {
    BodyRec::Config c;
    // Bullet takes a mass of zero to mean an immovable body, so a dynamic body with zero or
    // negative mass gets a tiny one instead.
    c.mass = std::max(rb.mass, 1e-4f);
    c.kinematic = rb.is_kinematic;
    c.gravity = rb.use_gravity;
    // A factor of 0 stops rotation about that axis: freezing y alone gives (1, 0, 1).
    c.angular_factor = rb.freeze_rotation
                           ? Vec3(0)
                           : Vec3(rb.freeze_rotation_x ? 0 : 1, rb.freeze_rotation_y ? 0 : 1, rb.freeze_rotation_z ? 0 : 1);
    c.angular_damping = std::clamp(rb.angular_damping, 0.0f, 1.0f);
    return c;
  }

  // --- sync ------------------------------------------------------------------------------

  void sync_bodies() {
    // Keys are gathered first because drop_body erases from the map being walked. A body that is
    // switched off is dropped just like a destroyed one, and its colliders are queued for the
    // collider pass that follows.
    std::vector<std::uint32_t> gone;
    for (auto& [k, b] : bodies) {
      Rigidbody* rb = b->rb.get();
      if (rb == nullptr || !rb->active_and_enabled()) gone.push_back(k);
    }
    for (auto k : gone) drop_body(k);
  }

  void sync_colliders() {
    // Building may let go of a stale body, which queues its colliders: loop until settled.
    while (!queue.empty()) {
      // The batch is swapped out, so records queued while it is being worked through land in the
      // emptied queue and get another round instead of disturbing this loop.
      std::vector<std::uint32_t> keys;
      keys.swap(queue);
      for (const std::uint32_t key : keys) {
        auto it = colliders.find(key);
        // add_collider can put a new record under an index that is already waiting, which leaves
        // the index in the queue twice. The cleared flag makes the second entry do nothing.
        if (it == colliders.end() || !it->second->queued) continue;
        ColRec& rec = *it->second;
        rec.queued = false;
        Collider* c = rec.collider.get();
        if (c == nullptr || !c->active_and_enabled()) {
          unbuild(rec);
          colliders.erase(it);
          continue;
        }
        sync_collider(rec, *c);
      }
    }
  }

  // Brings one collider up to date. If what it was built from is unchanged, at most its own object
  // is moved; otherwise it is taken down and built again. Building a solid collider onto a body
  // stops at the shape, and the compound follows in build_body.
  void sync_collider(ColRec& rec, const Collider& c) {
    BodyRec* body = body_for(c.attached_body());
    const ShapeDesc desc = c.shape();
    const Vec3 scale = c.object()->lossy_scale();
    if (rec.built && rec.body == body && rec.trigger == c.is_trigger && rec.desc == desc && near(rec.scale, scale)) {
      if (!rec.object) return;
      const btTransform t = collider_pose(c, desc);
      // Returning on an unchanged pose avoids waking neighbours for nothing.
      if (t == rec.object->getWorldTransform()) return;
      // Neighbours are woken at the old place here and at the new one below, so a body that was
      // resting on this collider falls and one it has moved into reacts.
      if (rec.body == nullptr) wake_near(*rec.object);
      rec.object->setWorldTransform(t);
      world.updateSingleAabb(rec.object.get());  // queries between steps see it where it is now
      if (rec.body == nullptr) wake_near(*rec.object);
      return;
    }
    // This clears the body, the trigger's object and the build flags, so it has to run before the
    // new values are stored.
    unbuild(rec);
    rec.desc = desc;
    rec.scale = scale;
    rec.trigger = c.is_trigger;
    rec.body = body;
    rec.shape = make_bullet_shape(desc, scale);
    rec.built = true;
    // Triggers are members too, though not in the compound, so that drop_body finds them and has
    // them built again.
    if (body != nullptr) body->members.push_back(&rec);
    if (body != nullptr && !rec.trigger) {
      rec.in_compound = true;
      body->dirty = true;
      return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(rec.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still produces manifolds for a trigger, which the contact pass needs, but the solver
    // does not push anything because of them.
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Without a body it stays put until sync moves it, so Bullet need not look at it; a
    // volume riding a body is moved every step and meets the static scene, so it stays awake.
    obj->setActivationState(body == nullptr ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    rec.proxy.standalone = &rec;
    obj->setUserPointer(&rec.proxy);
    obj->setWorldTransform(collider_pose(c, desc));
    // The group and mask let everything through because Bullet asks the Filter callback instead
    // when one is set.
    world.addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (body == nullptr) wake_near(*obj);
    rec.object = std::move(obj);
    if (body == nullptr && !rec.trigger) ++static_version;
  }

  // The pose carries position and rotation alone. Scale is already part of the shape through
  // make_bullet_shape.
  static btTransform collider_pose(const Collider& c, const ShapeDesc& d) {
    const Object& o = *c.object();
    return pose(o.transform_point(d.center), o.rotation());
  }

  // Replaces the Bullet body and its compound from the record's members, for the first build as
  // well as for a change of children or settings. It relies on the Rigidbody being alive and on
  // members holding current shapes, so it runs after the collider pass.
  void build_body(BodyRec& b) {
    Rigidbody& rb = *b.rb.get();
    Object& obj = *rb.object();
    remove_bullet_body(b);
    b.config = config_of(rb);
    b.compound = std::make_unique<btCompoundShape>();
    const Quat inv = glm::inverse(obj.rotation());
    const Vec3 origin = obj.position();
    for (ColRec* c : b.members) {
      if (!c->in_compound) continue;
      const Collider& col = *c->collider.get();
      // Brings the collider's world-space centre into the body's frame. With the body at (10, 0,
      // 0) and turned 90 degrees about y, a centre at (10, 0, -2) becomes (2, 0, 0). The offset
      // stays in world units, as the compound is given no scale.
      const Vec3 p = inv * (col.object()->transform_point(c->desc.center) - origin);
      const Quat q = inv * col.object()->rotation();
      c->child = b.compound->getNumChildShapes();
      b.compound->addChildShape(pose(p, q), c->shape.get());
      // Appended in step with addChildShape, so the child index Bullet reports is also the index
      // into this list. Proxy::at depends on that.
      b.children.push_back(c);
    }
    // Bullet does not move a body of zero mass by forces, which is what a kinematic body needs.
    const float mass = b.config.kinematic ? 0.0f : b.config.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
    // Zero inertia would leave the body unable to turn under torque. A mass of 2 gets 0.2 about
    // each axis.
    if (mass > 0 && inertia.isZero()) inertia = btVector3(mass, mass, mass) * 0.1f;  // a body without colliders
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
    info.m_startWorldTransform = pose(obj.position(), obj.rotation());
    info.m_friction = 0.6f;
    b.body = std::make_unique<btRigidBody>(info);
    // Keeps addRigidBody and the world's setGravity from overwriting the gravity that sync_poses
    // sets per body, so that use_gravity can differ between bodies.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (b.config.kinematic) b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A dynamic body may fall asleep once it has all but stopped (for Bullet's two seconds), so
    // a pile of resting props costs nothing; anything that pushes it wakes it.
    b.body->setActivationState(b.config.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.body->setSleepingThresholds(0.02f, 0.02f);
    b.body->setAngularFactor(to_bt(b.config.angular_factor));
    b.body->setDamping(0, b.config.angular_damping);
    b.proxy.body = &b;
    b.body->setUserPointer(&b.proxy);
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // The Rigidbody holds the velocities read back after the last step, so a body rebuilt in
    // mid-flight carries on instead of stopping.
    b.body->setLinearVelocity(to_bt(rb.velocity_));
    b.body->setAngularVelocity(to_bt(rb.angular_velocity_));
    // The body was just placed here, so the comparison in sync_poses must not take this pose for a
    // teleport.
    b.written_pos = obj.position();
    b.written_rot = obj.rotation();
    b.bullet_pose = b.body->getWorldTransform();
    b.dirty = false;
  }

  // Builds the bodies that need it, then carries over poses that changed outside physics. It has
  // to follow sync_bodies, which drops the records whose Rigidbody is gone, and sync_colliders,
  // which settles the members.
  void sync_poses(const Vec3& gravity) {
    for (auto& [k, b] : bodies) {
      Rigidbody& rb = *b->rb.get();
      if (b->dirty || !b->body || !(config_of(rb) == b->config)) build_body(*b);
      Object& obj = *rb.object();
      const Vec3 p = obj.position();
      const Quat q = obj.rotation();
      // Set on each sync, since these bodies ignore the world's gravity; this is how a changed
      // gravity vector reaches them.
      b->body->setGravity(b->config.gravity && !b->config.kinematic ? to_bt(gravity) : btVector3(0, 0, 0));
      if (!near(p, b->written_pos) || !near(q, b->written_rot)) {
        // Kinematic bodies follow their object; a dynamic one moved by game code is teleported.
        b->body->setWorldTransform(pose(p, q));
        // Bullet works out a kinematic body's velocity from the step between its interpolation
        // transform and its new one, so that one is left behind on purpose and a moving platform
        // drags what it touches. A teleported dynamic body gets both, so that the jump does not
        // count as motion.
        if (!b->config.kinematic) b->body->setInterpolationWorldTransform(pose(p, q));
        if (!b->config.kinematic) b->body->activate(true);
        world.updateSingleAabb(b->body.get());
        b->written_pos = p;
        b->written_rot = q;
        b->bullet_pose = b->body->getWorldTransform();
      }
    }
  }

  // Queues what moved, then drops dead bodies before handling colliders, so the colliders they
  // release are rebuilt in the same pass. The Bullet bodies themselves are made in sync_poses,
  // which PhysicsWorld::sync calls next.
  void sync(World& w) {
    w.track_moves();
    for (const Object* o : w.take_moved()) enqueue_branch(*o);
    sync_bodies();
    sync_colliders();
    structure_dirty = false;
  }

  // --- stepping --------------------------------------------------------------------------

  void before_step(float dt) {
    for (auto& [k, b] : bodies) {
      if (!b->dynamic()) continue;
      Rigidbody& rb = *b->rb.get();
      // An impulse-like change is added whole, a force by its share of the step: 10 on a mass of 2
      // over 0.02 s adds 0.1. Gravity is not included, because Bullet adds it while stepping.
      Vec3 v = rb.velocity_ + rb.pending_dv_ + rb.pending_force_ / b->config.mass * dt;
      // Dividing by 1 + damping * dt slows the body without ever reversing it, however large the
      // damping: 1 over 0.02 s divides by 1.02. Bullet's own linear damping is set to 0 in
      // build_body, so it is not applied twice.
      v *= 1.0f / (1.0f + std::max(rb.linear_damping, 0.0f) * dt);
      if (!b->body->isActive()) {
        // Asleep, Bullet holds it still; game code setting a velocity or pushing wakes it.
        if (rb.velocity_ == Vec3(0) && rb.angular_velocity_ == Vec3(0) && rb.pending_dv_ == Vec3(0) &&
            rb.pending_force_ == Vec3(0) && rb.pending_torque_ == Vec3(0))
          continue;
        b->body->activate(true);
      }
      b->body->setLinearVelocity(to_bt(v));
      // Bullet does not apply the angular factor to a velocity that is set directly, so frozen
      // axes are masked here.
      b->body->setAngularVelocity(to_bt(rb.angular_velocity_) * b->body->getAngularFactor());
      if (rb.pending_torque_ != Vec3(0)) b->body->applyTorque(to_bt(rb.pending_torque_));
      // Pushes count for one step; left in place they would be applied again in the next.
      rb.pending_dv_ = rb.pending_force_ = rb.pending_torque_ = Vec3(0);
    }
  }

  void after_step() {
    for (auto& [k, b] : bodies) {
      Rigidbody& rb = *b->rb.get();
      rb.velocity_ = from_bt(b->body->getLinearVelocity());
      rb.angular_velocity_ = from_bt(b->body->getAngularVelocity());
      // A kinematic body takes its pose from its object, so nothing but its velocities is read
      // back.
      if (!b->dynamic()) continue;
      // A sleeping body, or one that Bullet left where it was, keeps its object unmarked.
      const btTransform& t = b->body->getWorldTransform();
      if (t == b->bullet_pose) continue;
      b->bullet_pose = t;
      Object& obj = *rb.object();
      obj.set_position(from_bt(t.getOrigin()));
      obj.set_rotation(glm::normalize(from_bt(t.getRotation())));
      // Read back through the object rather than copied from t, since the object may return a
      // slightly different pose after rounding, and sync_poses would take the difference for a
      // move by game code.
      b->written_pos = obj.position();
      b->written_rot = obj.rotation();
    }
  }

  // --- contacts --------------------------------------------------------------------------

  std::vector<std::pair<std::uint64_t, std::pair<ColRec*, ColRec*>>> touching() {
    // Gives one entry per touching pair, however many points or manifolds it has, sorted by key so
    // that the order of events does not follow Bullet's manifold order.
    std::vector<std::pair<std::uint64_t, std::pair<ColRec*, ColRec*>>> out;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const Proxy* p0 = proxy_of(m->getBody0());
      const Proxy* p1 = proxy_of(m->getBody1());
      if (p0 == nullptr || p1 == nullptr) continue;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& pt = m->getContactPoint(j);
        // For a compound the point's index names the child that was hit; for a standalone object
        // Proxy::at ignores it.
        ColRec* a = p0->at(pt.m_index0);
        ColRec* b = p1->at(pt.m_index1);
        if (a == nullptr || b == nullptr || !pair_reports(*a, *b)) continue;
        const float touch = (a->trigger || b->trigger) ? trigger_touch : solid_touch;
        // Distance is negative when shapes overlap. At a gap of 0.01 two solids count as touching,
        // while a trigger does not.
        if (pt.getDistance() > touch) continue;
        Collider* ca = a->collider.get();
        Collider* cb = b->collider.get();
        if (ca == nullptr || cb == nullptr) continue;
        out.push_back({pair_key(*ca, *cb), {a, b}});
      }
    }
    std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    out.erase(std::unique(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.first == y.first; }), out.end());
    return out;
  }

  static bool live(const Ref<Collider>& c) { return c && c->active_and_enabled(); }

  // Tells `side`'s object (and its body's object) about `other`.
  static void tell(World& w, ContactPhase phase, Collider& side, Collider& other) {
    Contact contact;
    contact.object = other.object();
    contact.collider = &other;
    contact.body = other.attached_body();
    Object* self = side.object();
    w.dispatch_contact(phase, *self, contact);
    // When the collider sits on the body's own object the two are the same and it is told once.
    // The attached body is looked up after the first dispatch, because that handler may have
    // changed it.
    if (Rigidbody* rb = side.attached_body(); rb != nullptr && rb->object() != self)
      w.dispatch_contact(phase, *rb->object(), contact);
  }

  void end_pair(World& w, const Pair& p) {
    const ContactPhase phase = p.trigger ? ContactPhase::trigger_exit : ContactPhase::collision_exit;
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (a == nullptr || b == nullptr) return;  // only at teardown; destruction ends pairs itself
    if (p.entered_a) tell(w, phase, *a, *b);
    if (p.entered_b) tell(w, phase, *b, *a);
  }

  // Compares this step's touching pairs with the previous set, sends the exits, then the enters
  // and stays. Exits go out before any enter of the same step.
  void contacts(World& w) {
    auto now = touching();
    std::unordered_map<std::uint64_t, Pair> next;
    next.reserve(now.size());
    for (auto& [key, recs] : now) {
      auto it = pairs.find(key);
      if (it != pairs.end()) {
        // A pair that goes on touching moves over with its entered flags, so it gets no second
        // enter. What is left in pairs after this loop has ended.
        next.emplace(key, std::move(it->second));
        pairs.erase(it);
        continue;
      }
      Pair p;
      p.a = recs.first->collider;
      p.b = recs.second->collider;
      if (p.b->handle_index() < p.a->handle_index()) std::swap(p.a, p.b);  // a fixed order of the two sides
      p.trigger = recs.first->trigger || recs.second->trigger;
      next.emplace(key, std::move(p));
    }
    auto ended = std::move(pairs);
    // The new set has to be in place before the first handler runs, because a handler that
    // destroys a collider lands in collider_destroyed, which searches pairs.
    pairs = std::move(next);
    // The hash map has no dependable order, so the keys are sorted to make exits repeatable.
    std::vector<std::uint64_t> ended_keys;
    for (auto& [k, p] : ended) ended_keys.push_back(k);
    std::sort(ended_keys.begin(), ended_keys.end());
    for (auto k : ended_keys) end_pair(w, ended[k]);

    for (auto& [key, recs] : now) {
      auto it = pairs.find(key);
      if (it == pairs.end()) continue;  // ended by a destruction during this dispatch
      const ContactPhase enter = it->second.trigger ? ContactPhase::trigger_enter : ContactPhase::collision_enter;
      for (int side = 0; side < 2; ++side) {
        auto found = pairs.find(key);  // a handler may have changed the pair set
        if (found == pairs.end()) break;
        Pair& p = found->second;
        // The first side's handler may have switched off or destroyed either collider, in which
        // case the second side hears nothing.
        if (!live(p.a) || !live(p.b)) break;
        bool& entered = side == 0 ? p.entered_a : p.entered_b;
        Collider& self = side == 0 ? *p.a.get() : *p.b.get();
        Collider& other = side == 0 ? *p.b.get() : *p.a.get();
        if (!entered) {
          // Set before the call for two reasons: if the handler destroys a collider,
          // collider_destroyed must see that this side is owed an exit, and once the pair is
          // erased this reference no longer points at anything.
          entered = true;
          tell(w, enter, self, other);
        } else if (p.trigger) {
          // Solid pairs get no stay event. A side that has just been told of the enter hears its
          // first stay on a later step.
          tell(w, ContactPhase::trigger_stay, self, other);
        }
      }
    }
  }

  // Ends the collider's pairs while it still exists, so both sides can be told with valid
  // references, and then removes its record.
  void collider_destroyed(World& w, Collider& c) {
    std::vector<std::uint64_t> keys;
    for (auto& [k, p] : pairs)
      if (p.a == &c || p.b == &c) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    for (auto k : keys) {
      auto it = pairs.find(k);
      if (it == pairs.end()) continue;
      // Taken out of the map before the handlers run, so a handler that destroys the other
      // collider cannot end the same pair a second time.
      Pair p = std::move(it->second);
      pairs.erase(it);
      end_pair(w, p);
    }
    // Looked up after the dispatches, since handlers may have altered the map.
    auto it = colliders.find(c.handle_index());
    if (it != colliders.end() && it->second->collider.get() == &c) {
      unbuild(*it->second);
      colliders.erase(it);
    }
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { set_gravity(gravity_); }
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::set_gravity(const Vec3& g) {
  gravity_ = g;
  impl_->world.setGravity(to_bt(g));
  // Sleeping bodies would go on hanging where they are, so they are woken; each gets the new
  // gravity itself in the next sync_poses.
  for (auto& [k, b] : impl_->bodies)
    if (b->body && b->dynamic()) b->body->activate(true);
}

PhysicsWorld* physics(World& w) { return w.facility<PhysicsWorld>(); }

// Calling this again for a known collider just queues it. If the slot still holds a record of an
// earlier collider, that one is unbuilt first, as Bullet points into the record about to be
// replaced.
void PhysicsWorld::add_collider(Collider& c) {
  auto& slot = impl_->colliders[c.handle_index()];
  if (!slot || slot->collider.get() != &c) {
    if (slot) impl_->unbuild(*slot);
    slot = std::make_unique<ColRec>();
    slot->collider = &c;
    slot->key = c.handle_index();
  }
  impl_->enqueue(*slot);
  impl_->structure_dirty = true;
}

// A collider without a record is ignored; add_collider is what makes it known.
void PhysicsWorld::collider_changed(Collider& c) {
  if (ColRec* r = impl_->record_of(c)) {
    impl_->enqueue(*r);
    impl_->structure_dirty = true;
  }
}

void PhysicsWorld::add_body(Rigidbody& b) {
  impl_->body_for(&b);
  // Colliders on and below it may join it, leaving a parent's body or the static scene.
  impl_->enqueue_branch(*b.object());
  impl_->structure_dirty = true;
}

void PhysicsWorld::collider_destroyed(World& w, Collider& c) { impl_->collider_destroyed(w, c); }

void PhysicsWorld::body_destroyed(Rigidbody& b) {
  auto it = impl_->bodies.find(b.handle_index());
  // The pointer check protects a newer body that has taken over the same handle slot.
  if (it != impl_->bodies.end() && it->second->rb.get() == &b) impl_->drop_body(it->first);
  impl_->structure_dirty = true;
}

// Poses come last because building a body needs its final list of colliders. The two times are
// stored so that queries can tell whether this sync is still current.
void PhysicsWorld::sync(World& w) {
  impl_->sync(w);
  impl_->sync_poses(gravity_);
  impl_->synced_frame = w.time().frame;
  impl_->synced_fixed = w.time().fixed_time;
}

void PhysicsWorld::physics_step(World& w) {
  sync(w);
  const float dt = static_cast<float>(w.time().fixed_delta);
  impl_->before_step(dt);
  // With 0 as the maximum number of substeps Bullet takes one step of exactly dt, with no
  // accumulator or interpolation of its own.
  impl_->world.stepSimulation(dt, 0);
  impl_->after_step();
  // Dispatched last, so handlers see the poses and velocities this step produced.
  impl_->contacts(w);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
  Stats s;
  s.bodies = impl_->bodies.size();
  s.colliders = impl_->colliders.size();
  s.pairs = impl_->pairs.size();
  // A record that was added but not yet synced has no Bullet body and does not count as sleeping.
  for (const auto& [k, b] : impl_->bodies) s.sleeping += b->body && b->dynamic() && !b->body->isActive();
  return s;
}

std::uint64_t PhysicsWorld::static_version() const { return impl_->static_version; }

// --- ray casts -------------------------------------------------------------------------------

namespace {

// root counts as below itself, so ignoring an object also ignores the colliders directly on it.
bool below(const Object* o, const Object* root) {
  for (; o != nullptr; o = o->parent())
    if (o == root) return true;
  return false;
}

// What a query sees: colliders switched on, on a layer of the mask, triggers only when asked
// for, nothing attached to `ignore`.
struct QueryFilter {
  std::uint32_t mask;
  QueryTriggers triggers;
  const Object* ignore;

  // A coarse test on a whole Bullet object, made before its shape is examined. The children of a
  // compound can lie on different layers, so layers are left to accept; a compound holds no
  // triggers and passes here.
  bool wants(const btBroadphaseProxy* p) const {
    const Proxy* pr = proxy_of(static_cast<const btCollisionObject*>(p->m_clientObject));
    if (pr == nullptr) return false;
    return pr->standalone == nullptr || !pr->standalone->trigger || triggers == QueryTriggers::collide;
  }

  bool accept(const ColRec* c) const {
    if (c == nullptr) return false;
    const Collider* col = c->collider.get();
    // A collider can have been switched off since the last sync, while its Bullet object is still
    // in the world.
    if (col == nullptr || !col->active_and_enabled()) return false;
    if (c->trigger && triggers == QueryTriggers::ignore) return false;
    const int layer = col->object()->layer();
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 3 needs bit 8 in the mask.
    if (layer < 0 || layer > 31 || !(mask & (1u << layer))) return false;
    if (ignore != nullptr) {
      if (below(col->object(), ignore)) return false;
      if (c->body != nullptr && c->body->rb && below(c->body->rb->object(), ignore)) return false;
    }
    return true;
  }
};

// Keeps the nearest hit that QueryFilter accepts. Filtering inside the callback lets a ray pass
// through a rejected collider and still find what lies behind it.
struct ClosestAccepted final : btCollisionWorld::RayResultCallback {
  QueryFilter filter;
  ColRec* best = nullptr;
  btVector3 normal{0, 1, 0};

  ClosestAccepted(std::uint32_t m, QueryTriggers t, const Object* i) : filter{m, t, i} {}

  bool needsCollision(btBroadphaseProxy* p) const override { return filter.wants(p); }
  bool accept(const ColRec* c) const { return filter.accept(c); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    const Proxy* pr = proxy_of(r.m_collisionObject);
    // For a compound of plain shapes Bullet puts the child index in m_triangleIndex. Without shape
    // info -1 is used, which Proxy::at still resolves for a standalone collider or a single child.
    const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColRec* c = pr != nullptr ? pr->at(child) : nullptr;
    // Returning the old fraction rejects the hit without shortening the ray; returning the new one
    // further down makes Bullet skip whatever lies beyond it.
    if (!accept(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = c;
    normal = normal_in_world ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// The counterpart of ClosestAccepted for a swept shape, with the same rules for accepting a hit
// and shortening the search.
struct ClosestSwept final : btCollisionWorld::ConvexResultCallback {
  QueryFilter filter;
  ColRec* best = nullptr;
  btVector3 normal{0, 1, 0};

  ClosestSwept(std::uint32_t m, QueryTriggers t, const Object* i) : filter{m, t, i} {}

  bool needsCollision(btBroadphaseProxy* p) const override { return filter.wants(p); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    const Proxy* pr = proxy_of(r.m_hitCollisionObject);
    const int child = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColRec* c = pr != nullptr ? pr->at(child) : nullptr;
    if (!filter.accept(c) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    best = c;
    normal = normal_in_world ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

bool PhysicsWorld::raycast(World& w, Vec3 origin, Vec3 direction, float length, std::uint32_t layer_mask, RaycastHit& out,
                           QueryTriggers triggers, const Object* ignore) {
  const float len = glm::length(direction);
  // A direction of almost no length cannot be normalised. Writing the test as !(length > 0) also
  // turns away NaN.
  if (len < 1e-8f || !(length > 0)) return false;
  const Vec3 dir = direction / len;
  // Within one frame and fixed step, repeated queries share a single sync unless a collider or
  // body was registered or changed in between.
  if (impl_->structure_dirty || impl_->synced_frame != w.time().frame || impl_->synced_fixed != w.time().fixed_time) sync(w);
  const btVector3 from = to_bt(origin), to = to_bt(origin + dir * length);
  ClosestAccepted cb(layer_mask, triggers, ignore);
  impl_->world.rayTest(from, to, cb);
  if (cb.best == nullptr) return false;
  // The fraction is relative to the ray's length: 0.25 of a ray 40 long is a distance of 10. On a
  // miss the function has already returned and out is untouched.
  out.distance = cb.m_closestHitFraction * length;
  out.point = origin + dir * out.distance;
  out.normal = glm::normalize(from_bt(cb.normal));
  out.collider = cb.best->collider.get();
  out.object = out.collider->object();
  out.body = cb.best->body != nullptr ? cb.best->body->rb.get() : nullptr;
  return true;
}

bool raycast(World& world, Vec3 origin, Vec3 direction, float length, std::uint32_t layer_mask, RaycastHit& out,
             QueryTriggers triggers, const Object* ignore) {
  PhysicsWorld* p = physics(world);
  // A world without a physics facility reports no hit.
  return p != nullptr && p->raycast(world, origin, direction, length, layer_mask, out, triggers, ignore);
}

bool PhysicsWorld::sphere_cast(World& w, Vec3 origin, float radius, Vec3 direction, float length, std::uint32_t layer_mask,
                               RaycastHit& out, QueryTriggers triggers, const Object* ignore) {
  const float len = glm::length(direction);
  if (len < 1e-8f || !(length > 0) || !(radius > 0)) return false;
  const Vec3 dir = direction / len;
  if (impl_->structure_dirty || impl_->synced_frame != w.time().frame || impl_->synced_fixed != w.time().fixed_time) sync(w);
  const btSphereShape sphere(radius);
  // Both ends keep the identity rotation, as turning a sphere changes nothing.
  btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
  from.setOrigin(to_bt(origin));
  to.setOrigin(to_bt(origin + dir * length));
  ClosestSwept cb(layer_mask, triggers, ignore);
  impl_->world.convexSweepTest(&sphere, from, to, cb);
  if (cb.best == nullptr) return false;
  // This is how far the sphere's centre travels before contact, and the point below is the centre
  // at that moment rather than the spot touched on the surface.
  out.distance = cb.m_closestHitFraction * length;
  out.point = origin + dir * out.distance;
  // Normalising a vector of nearly zero length would give NaN, so the normal then faces back along
  // the sweep.
  out.normal = glm::length(from_bt(cb.normal)) > 1e-6f ? glm::normalize(from_bt(cb.normal)) : -dir;
  out.collider = cb.best->collider.get();
  out.object = out.collider->object();
  out.body = cb.best->body != nullptr ? cb.best->body->rb.get() : nullptr;
  return true;
}

bool sphere_cast(World& world, Vec3 origin, float radius, Vec3 direction, float length, std::uint32_t layer_mask, RaycastHit& out,
                 QueryTriggers triggers, const Object* ignore) {
  PhysicsWorld* p = physics(world);
  return p != nullptr && p->sphere_cast(world, origin, radius, direction, length, layer_mask, out, triggers, ignore);
}

}  // namespace bw
