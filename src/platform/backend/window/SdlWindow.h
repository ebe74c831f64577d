#pragma once
// The game's window: SDL2 video (initialised on its own, so that a missing sound card or
// gamepad support never stops it), a resizable window with an OpenGL 3.3 core context, and
// vsync when the driver offers it. Portrait 540 x 960 by default, as on a phone, made smaller
// (the same shape) where the display it opens on has no room for it.
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window/WindowPlacement.h"

struct SDL_Window;

namespace backend {

class SdlWindow {
 public:
  // The opened window, or nullptr with the reason (no display, no GL 3.3) in error. With
  // fitToDisplay the size is shrunk to fit the first display (see FitInto).
  static std::unique_ptr<SdlWindow> Open(const std::string& title, WindowSize size,
                                         bool fitToDisplay, bool vsync, std::string& error);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  SDL_Window* Handle() const { return window_; }
  void* GlContext() const { return context_; }
  // The drawable size in pixels (the window is created without high-DPI scaling, so this is
  // also the size pointer events are measured in).
  WindowSize DrawableSize() const;
  // Where the window is now (its inside, screen pixels) and moving it there.
  WindowPlacement Placement() const;
  void Place(const WindowPlacement& placement);
  // Full screen at the desktop's own resolution, or back to the window it was.
  void SetFullscreen(bool on);
  bool Fullscreen() const;
  // The usable area of every display.
  std::vector<ScreenArea> Displays() const;
  bool VsyncOn() const { return vsync_; }
  void Swap();
  // The GL renderer's name ("llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string RendererName() const;

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool controllers_ = false;  // the game-controller subsystem came up
};

}  // namespace backend
