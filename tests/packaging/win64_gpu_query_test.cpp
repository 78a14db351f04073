// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt for Windows the packages ship asks for the GPU (through Direct3D 9)
// only for OpenGL windows: a program whose windows draw without OpenGL never
// loads d3d9.dll, and an OpenGL window still does, for the placement that
// works around a driver fault of machines with two graphics cards. Runs on
// the windows platform, under Wine on an X server of its own.

#include <gtest/gtest.h>
#include <windows.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

namespace {

bool Direct3D9Loaded() { return GetModuleHandleW(L"d3d9.dll") != nullptr; }

TEST(GpuQuery, OnlyAnOpenGLWindowLoadsDirect3D9) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("windows"));
  EXPECT_FALSE(Direct3D9Loaded()) << "loaded with the platform plugin";

  QWindow raster;
  raster.setSurfaceType(QSurface::RasterSurface);
  raster.resize(200, 100);
  raster.show();
  // Beside the rest of the win64 stage, Wine can take many seconds to
  // expose a window.
  for (QDeadlineTimer deadline(60000); !raster.isExposed() && !deadline.hasExpired();)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(raster.isExposed());
  EXPECT_FALSE(Direct3D9Loaded()) << "loaded for a window that draws without OpenGL";

  QWindow opengl;
  opengl.setSurfaceType(QSurface::OpenGLSurface);
  opengl.resize(200, 100);
  opengl.create();
  EXPECT_TRUE(Direct3D9Loaded()) << "an OpenGL window was placed without asking for the GPU";
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
