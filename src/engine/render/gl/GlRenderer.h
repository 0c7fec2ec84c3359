#pragma once
// The OpenGL back end: lit, flat-coloured primitive meshes in one directional light plus
// ambient, drawn into the window of an SDL GL context. What is drawn and in which order is the
// RenderQueue's choice: opaque items near to far without blending, then translucent ones
// (alpha < 1) far to near without writing depth, so they blend over everything behind them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DepthCoverage.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/StaticLayerPlan.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlScenePicture.h"
#include "engine/render/gl/GlStaticLayer.h"
#include "engine/render/gl/GlUiBatch.h"

struct SDL_Window;

namespace bc {

struct GlApi;

class GlRenderer final : public IRenderer {
public:
    // Needs `window`'s context current on this thread for the renderer's whole life; the
    // window must outlive the renderer. `gles` picks the shader dialect. Null with a message
    // when the driver lacks a function or a shader does not build.
    static std::unique_ptr<GlRenderer> Create(SDL_Window* window, bool gles, std::string& error);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    Vector2Int DrawableSize() const override;
    void Render(const FrameDrawData& frame) override;
    void Present() override;
    // Reads the frame drawn by the last Render. Valid until Present: after a swap the back
    // buffer's contents are undefined, so this answers false rather than garbage.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    bool ShowsLastPresented() const override { return _presentedStands; }
    // Also the same where only items hidden behind the static layer's still ones changed.
    bool WouldLookTheSame(const FrameDrawData& next, const FrameDrawData& presented) const override;
    void FrameLeftOut() override;
    // The window's contents were lost or changed outside our drawing (exposed after being
    // covered, resized, restored): the next frame is drawn whatever it looks like.
    void ForgetPresented() { _presentedStands = false; }

    // Drawn at the end of every Render, after the scene, so screenshots show it too (the debug
    // overlay); it answers whether it drew anything, since what it shows is not in the frame and
    // so cannot be known to stand still. It may change any GL state: Render sets all of its own
    // state every frame.
    void SetOverlay(std::function<bool()> overlay) { _overlay = std::move(overlay); }
    // Version and renderer strings of the driver, for the log.
    const std::string& Description() const { return _description; }
    // What the last Render took from the static layer (DrawAll when it drew every item).
    const StaticLayerPlan& staticLayerPlan() const { return _layerPlan; }
    // The last Render copied the kept 3D picture and drew only the UI over it.
    bool lastFrameFromPicture() const { return _fromPicture; }
    // Drawn frames a 3D scene must stand still before its picture is kept.
    static constexpr int PictureAfterStillFrames = 3;
    // GL_RENDERER alone: the device's name as a driver reports it ("llvmpipe (LLVM 15.0.6, 256 bits)").
    const std::string& DeviceName() const { return _deviceName; }

private:
    GlRenderer(SDL_Window* window, bool gles);
    bool Init(std::string& error);
    bool BuildProgram(std::string& error);
    void BuildMeshes();
    static std::size_t MeshIndex(MeshKind kind, MeshDetail detail);
    void Draw(const DrawItem& item, MeshDetail detail, const Matrix4& viewProjection);
    StaticLayerAction BeginStaticLayer(const FrameDrawData& frame);
    void TakeCoverage(const FrameDrawData& frame);
    // What both the 3D and the UI rely on, whoever changed it last (the overlay may).
    void SetFrameState();
    void KeepPictureOfStillScene(const FrameDrawData& frame);
    // The UI and the overlay, over whatever 3D the window holds.
    void FinishFrame(const FrameDrawData& frame);
    bool ComposeStaticLayer(const FrameDrawData& frame, StaticLayerAction action, const Matrix4& viewProjection);
    void CheckErrors();

    struct MeshRange {
        int first = 0;
        int count = 0;
        std::vector<float> tailTops;  // PrimitiveMesh::TailTops of the range
    };
    int VerticesToDraw(const DrawItem& item, const MeshRange& range) const;

    SDL_Window* _window;  // not owned
    bool _gles;
    std::unique_ptr<GlApi> _gl;  // behind a pointer so this header stays free of GL and SDL
    std::string _description;
    std::string _deviceName;
    // The programs delete themselves through _gl, so they are declared after it.
    GlProgram _program;
    unsigned _vbo = 0, _vao = 0;
    int _uModelViewProjection = -1, _uNormalMatrix = -1, _uColor = -1;
    int _uToLight = -1, _uLight = -1, _uAmbient = -1;
    // Screen-space UI, drawn over the scene. Also deletes itself through _gl.
    GlUiBatch _ui{*_gl};
    static constexpr std::size_t MeshDetailCount = 2;
    std::array<MeshRange, 4 * MeshDetailCount> _meshes{};  // indexed by MeshIndex
    RenderQueue _queue;  // reused every frame
    // What stands still while the camera does is drawn once into the layer and copied into
    // later frames. The layer deletes its buffers through _gl, so it is declared after it.
    StaticLayerPlan _layerPlan;
    DepthRegion _layerDepth;  // reused every frame
    GlStaticLayer _staticLayer{*_gl, _gles};
    // What the layer hides; valid while every frame drawn since its rebuild used it.
    DepthCoverage _coverage;
    std::vector<bool> _hiddenByLayer;  // per item of the frame drawn over the layer
    GlScenePicture _picture{*_gl};
    FrameDrawData _pictureScene;  // what the picture shows
    FrameDrawData _lastScene;     // the last frame whose 3D was drawn
    int _sceneStillFrames = 0;
    bool _fromPicture = false;
    // The state the last item drew with, so a run of items that share it sets it once.
    struct DrawState {
        bool valid = false;
        bool mirrored = false;
        Color color;
    };
    DrawState _state;
    std::function<bool()> _overlay;
    bool _overlayDrew = false;
    bool _presentedStands = false;
    Vector2Int _frameSize{0, 0};
    // The eye's world height in this frame; minus infinity for a projection without one.
    float _eyeHeight = 0.0f;
    bool _frameReady = false;  // a Render happened since the last Present
    int _errorsLogged = 0;
};

}  // namespace bc
