/*
 * Checks that WaitingIcon and BusyIcon each carry 16- and 32-pixel images. Each image is round,
 * with a transparent corner and an opaque centre, and the two icons differ at both sizes.
 */
#include "shell/desktop/ProgramIcons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "QtTestApplication.h"

namespace trasomat {

namespace {

TEST(ProgramIconsTest, BothIconsAreDrawnAt16And32Pixels) {
  for (const QIcon& icon : {WaitingIcon(), BusyIcon()}) {
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    for (const int size : {16, 32}) {
      const QImage image = icon.pixmap(size, size).toImage();
      EXPECT_EQ(image.size(), QSize(size, size));
      EXPECT_TRUE(image.hasAlphaChannel());  // round, on a transparent corner
      EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
      // size / 2 gives the centre pixel: (8, 8) at 16 and (16, 16) at 32.
      EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
  }
}

TEST(ProgramIconsTest, WaitingAndBusyLookDifferent) {
  for (const int size : {16, 32}) {
    // QImage equality compares pixel content, so the icons must differ in what they draw.
    EXPECT_NE(WaitingIcon().pixmap(size, size).toImage(), BusyIcon().pixmap(size, size).toImage());
  }
}

}  // namespace

}  // namespace trasomat
