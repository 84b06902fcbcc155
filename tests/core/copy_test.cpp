#include <gtest/gtest.h>

#include <string>

#include "probe.hpp"

namespace bw::test {
namespace {

// Places a copy of a template from its awake(), while the world is placing another copy.
struct Spawner : Behaviour {
  Ref<Object> what;
  Object* made = nullptr;
  void awake() override {
    if (Object* t = what.get()) made = world()->instantiate(*t);
  }
  static void describe(TypeBuilder<Spawner>& t) { t.field<&Spawner::what>("what"); }
};

struct CopyTest : ::testing::Test {
  World world;
  void SetUp() override {
    register_test_types();
    static bool done = false;
    if (!done) type_registry().add<Spawner>("Spawner");
    done = true;
  }
  // A template root with `n` children in a chain: each child's probe targets the next child's
  // object and names the previous child's probe; the root targets `outside`.
  Object* chain(int n, Object* outside) {
    Object* root = world.templates()->add_child(std::make_unique<Object>("Chain"));
    root->add<Probe>()->target = outside;
    std::vector<Object*> kids;
    for (int i = 0; i < n; ++i) kids.push_back(root->add_child(std::make_unique<Object>("K" + std::to_string(i))));
    for (int i = 0; i < n; ++i) {
      auto* p = kids[i]->add<Probe>();
      p->number = i;
      if (i + 1 < n) p->target = kids[i + 1];
      if (i > 0) p->other = kids[i - 1]->get<Probe>();
    }
    return root;
  }
};

// Short and long copies (the table of copied pointers is searched two ways): every reference
// inside the template points into the copy, one to the outside stays.
TEST_F(CopyTest, ReferencesInsideACopyPointIntoIt) {
  Object* outside = world.create("Outside");
  for (int n : {3, 40}) {
    SCOPED_TRACE(n);
    Object* tmpl = chain(n, outside);
    for (int copies = 0; copies < 2; ++copies) {
      Object* copy = world.instantiate(*tmpl);
      ASSERT_EQ(copy->child_count(), static_cast<std::size_t>(n));
      EXPECT_EQ(copy->get<Probe>()->target.get(), outside);
      for (int i = 0; i < n; ++i) {
        auto* p = copy->child(i)->get<Probe>();
        EXPECT_EQ(p->number, i);
        EXPECT_EQ(p->target.get(), i + 1 < n ? copy->child(i + 1) : nullptr) << i;
        EXPECT_EQ(p->other.get(), i > 0 ? copy->child(i - 1)->get<Probe>() : nullptr) << i;
      }
    }
  }
}

TEST_F(CopyTest, ACopyMadeWhileAnotherIsPlacedIsWhole) {
  Object* outside = world.create("Outside");
  Object* inner = chain(20, outside);
  Object* outer = chain(20, outside);
  outer->child(5)->add<Spawner>()->what = inner;
  Object* copy = world.instantiate(*outer);
  Object* made = copy->child(5)->get<Spawner>()->made;
  ASSERT_NE(made, nullptr);
  for (Object* c : {copy, made})
    for (int i = 0; i + 1 < 20; ++i) {
      EXPECT_EQ(c->child(i)->get<Probe>()->target.get(), c->child(i + 1));
      EXPECT_EQ(c->child(i + 1)->get<Probe>()->other.get(), c->child(i)->get<Probe>());
    }
}

}  // namespace
}  // namespace bw::test
