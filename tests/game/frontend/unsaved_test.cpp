// A healthy store on a full disk: the player sees their progress and one line saying nothing will
// be saved, which goes once saving works again.
#include "tests/game/frontend_fixture.hpp"
#include "tests/prefs/full_disk.hpp"

namespace brightwood {
namespace {

class UnsavedProgress : public testing::FrontendFixture {
 protected:
  // The store's connection goes before the file system it runs on.
  void TearDown() override {
    h.reset();
    FrontendFixture::TearDown();
  }
  bw::testing::FullDisk disk;
};

TEST_F(UnsavedProgress, AFullDiskShowsTheProgressAndSaysNothingWillBeSaved) {
  open_usable_menu([](bw::Preferences& p) { p.set_int("unlockLevel_mode3", 3); }, persistent());
  h.reset();
  disk.full = true;
  open_usable_menu({}, persistent());
  ASSERT_TRUE(h->active("/Notice/Saving"));
  EXPECT_EQ(h->text("/Notice/Saving/Text"), "Your progress is shown, but nothing will be saved: the disk is full.");
  open_mode(3);
  EXPECT_EQ(open_levels(3, 5), 3);
  disk.full = false;
  h->run(2.5);
  EXPECT_FALSE(h->active("/Notice/Saving"));
  h.reset();
  open_usable_menu({}, persistent());
  EXPECT_FALSE(h->world().find("/Notice"));
  open_mode(3);
  EXPECT_EQ(open_levels(3, 5), 3);
}

}  // namespace
}  // namespace brightwood
