// The client's own icon: drawn at both sizes, and the window's.

#include <QImage>
#include <QPixmap>

#include "ProgramIcon.h"
#include "WindowFixture.h"

namespace dotaznik {

namespace {

// For both 16 and 32 pixels the icon must list that size, draw a pixmap of exactly that size, have
// a fully transparent corner and an opaque centre.
TEST(ProgramIconTest, IsDrawnAt16And32PixelsOnATransparentGround) {
  EnsureApplication();
  const QIcon icon = ProgramIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : {16, 32}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    const QImage image = icon.pixmap(size, size).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
  }
}

using ProgramIconWindowTest = WindowFixture;

// Equal cache keys mean the window carries the very icon that ProgramIcon returns, not just a
// similar image.
TEST_F(ProgramIconWindowTest, IsTheWindowsIcon) { EXPECT_EQ(form_->windowIcon().cacheKey(), ProgramIcon().cacheKey()); }

}  // namespace

}  // namespace dotaznik
