/*
 * Opens the game's window with its OpenGL 3.3 core context and gives the rest of the program
 * access to its size, place, full-screen state and buffer swap. Open takes the steps in a fixed
 * order: video subsystem, context attributes, window, context, swap interval. Each failure after
 * the object exists returns nullptr and leaves the cleanup to the destructor, which copes with a
 * half-built window. Starting and quitting SDL subsystems happens under the shared SdlSubsystems
 * mutex; window and context calls are made outside it.
 */
#include "platform/backend/window/SdlWindow.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include "platform/backend/SdlSubsystems.h"

namespace backend {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, WindowSize size,
                                           bool fitToDisplay, bool vsync, std::string& error) {
  std::unique_ptr<SdlWindow> w;
  {
    std::lock_guard<std::mutex> lock(SdlSubsystems::Mutex());
    // Fails before the object exists, so the destructor never quits a video subsystem that did not
    // start.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start SDL video: ") + SDL_GetError();
      return nullptr;
    }
    w.reset(new SdlWindow());
    // A gamepad is optional: its subsystem failing leaves keys and pointer steering.
    w->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  WindowPlacement at{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                     static_cast<int>(SDL_WINDOWPOS_CENTERED), size};
  SDL_Rect usable;
  // If the display's bounds cannot be read, the window keeps the requested size and is centred.
  if (fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    at = FitInto(size, {usable.x, usable.y, usable.w, usable.h});
  w->window_ = SDL_CreateWindow(title.c_str(), at.x, at.y, at.size.width, at.size.height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot get an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent. vsync_
  // records what the driver accepted, not what was asked for.
  w->vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!w->vsync_) SDL_GL_SetSwapInterval(0);
  return w;
}

SdlWindow::~SdlWindow() {
  // The context goes before its window, and both before the video subsystem that serves them.
  // Either may be null when Open gave up half way.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  std::lock_guard<std::mutex> lock(SdlSubsystems::Mutex());
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

WindowSize SdlWindow::DrawableSize() const {
  WindowSize s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

// Reads the same two values that Place sets, in the same units, so a saved placement can be handed
// back later.
WindowPlacement SdlWindow::Placement() const {
  WindowPlacement p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.size.width, &p.size.height);
  return p;
}

void SdlWindow::Place(const WindowPlacement& placement) {
  SDL_SetWindowSize(window_, placement.size.width, placement.size.height);
  SDL_SetWindowPosition(window_, placement.x, placement.y);
}

void SdlWindow::SetFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::Fullscreen() const {
  // SDL's desktop full-screen flag contains the plain full-screen bit, so this test is true for
  // either kind of full screen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::vector<ScreenArea> SdlWindow::Displays() const {
  std::vector<ScreenArea> areas;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    // A display whose bounds cannot be read is left out, so a position in the result need not be
    // SDL's display index.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  return areas;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

std::string SdlWindow::RendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString gives null when no context is current, and a std::string must not be built from
  // null.
  return name ? name : "unknown";
}

}  // namespace backend
