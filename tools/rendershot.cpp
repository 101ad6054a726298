// Opens the game window, draws one frame of everything the render backend
// can do and saves it as a PNG, so a change to the backend can be checked by
// eye:
//   xvfb-run -a -s '-screen 0 1280x1024x24' rendershot --out shot.png
// With --window 1280 1024 the window is first made wider than the canvas, to
// see the bars. The die is a three, whose diagonal shows turns and mirrors.
#include "engine/platform/Log.h"
#include "game/model/ContentLoader.h"
#include "engine/render/SdlBackend.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::RectF;
using engine::RenderBackend;
using engine::Vertex;

void DrawScene(RenderBackend& backend, const std::string& contentDir)
{
	const Color white{1.f, 1.f, 1.f, 1.f};
	const Color gold{1.f, 0.82f, 0.2f, 1.f};
	const Color red{0.85f, 0.12f, 0.16f, 1.f};

	backend.BeginFrame({0.12f, 0.14f, 0.2f, 1.f});

	// Filled rectangles, one half transparent over another.
	backend.FillRect({60.f, 60.f, 460.f, 220.f}, red);
	backend.FillRect({560.f, 60.f, 460.f, 220.f}, {0.2f, 0.7f, 0.3f, 1.f});
	backend.FillRect({400.f, 160.f, 280.f, 220.f}, {0.2f, 0.4f, 1.f, 0.5f});

	// The die rasterised at two sizes, then turned, mirrored and tinted.
	const std::string die = contentDir + "/art/ui/die_face.svg";
	const engine::TextureId small = backend.LoadTexture(die, 128, 0);
	const engine::TextureId large = backend.LoadTexture(die, 320, 0);
	backend.DrawTexture(small, nullptr, {60.f, 440.f, 128.f, 128.f}, white);
	backend.DrawTexture(large, nullptr, {240.f, 440.f, 320.f, 320.f}, white, 15.f);
	backend.DrawTexture(large, nullptr, {620.f, 440.f, 200.f, 200.f}, white, 0.f, {0.5f, 0.5f}, true, false);
	backend.DrawTexture(large, nullptr, {840.f, 440.f, 200.f, 200.f}, {1.f, 0.6f, 0.6f, 0.8f}, 0.f,
		{0.5f, 0.5f}, false, true);
	// A quarter turn about the top-left corner, and the top half of the die.
	backend.DrawTexture(large, nullptr, {820.f, 700.f, 160.f, 160.f}, white, 90.f, {0.f, 0.f});
	const RectF topHalf{0.f, 0.f, 320.f, 160.f};
	backend.DrawTexture(large, &topHalf, {60.f, 620.f, 128.f, 64.f}, white);

	// Vertical gradients: a bar from gold to red, and a textured quad whose
	// vertex colours fade the die from opaque at the top to clear below.
	const Vertex bar[] = {
		{{60.f, 900.f}, gold, {}}, {{1020.f, 900.f}, gold, {}},
		{{1020.f, 1000.f}, red, {}}, {{60.f, 1000.f}, red, {}},
	};
	const int quad[] = {0, 1, 2, 0, 2, 3};
	backend.DrawGeometry({}, bar, quad);
	const Vertex fading[] = {
		{{60.f, 1060.f}, white, {0.f, 0.f}}, {{380.f, 1060.f}, white, {1.f, 0.f}},
		{{380.f, 1380.f}, {1.f, 1.f, 1.f, 0.f}, {1.f, 1.f}}, {{60.f, 1380.f}, {1.f, 1.f, 1.f, 0.f}, {0.f, 1.f}},
	};
	backend.DrawGeometry(large, fading, quad);

	// A clipped "scroll view": a row of dice cut at the viewport's edges.
	const RectF viewport{440.f, 1060.f, 580.f, 200.f};
	backend.FillRect(viewport, {0.f, 0.f, 0.f, 0.35f});
	backend.SetClip(&viewport);
	for(int i = 0; i < 5; ++i)
		backend.DrawTexture(small, nullptr, {380.f + 150.f * static_cast<float>(i), 1100.f, 128.f, 128.f}, white);
	backend.SetClip(nullptr);

	// Art that does not exist: the placeholder shows where it belongs.
	backend.DrawTexture(backend.LoadTexture(contentDir + "/art/ui/no_such_art.svg", 160, 160), nullptr,
		{440.f, 1320.f, 160.f, 160.f}, white);

	// The canvas edges, to see the letterbox.
	backend.FillRect({0.f, 0.f, 1080.f, 8.f}, gold);
	backend.FillRect({0.f, 1912.f, 1080.f, 8.f}, gold);
	backend.FillRect({0.f, 0.f, 8.f, 1920.f}, gold);
	backend.FillRect({1072.f, 0.f, 8.f, 1920.f}, gold);
}

} // namespace

int main(int argc, char** argv)
{
	CLI::App cli{"Draw a test scene with the render backend and save it as a PNG."};
	std::string out = "rendershot.png";
	std::string contentDir = ContentLoader::DefaultFolder().string();
	cli.add_option("--out", out, "Where to write the PNG");
	std::vector<int> windowSize;
	cli.add_option("--content", contentDir, "The content folder");
	cli.add_option("--window", windowSize, "Resize the window first, e.g. --window 1280 1024")
		->expected(2)->check(CLI::PositiveNumber);
	CLI11_PARSE(cli, argc, argv);

	std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create("rendershot");
	if(!backend) {
		engine::Log::Error("rendershot needs a display (try xvfb-run).");
		return 1;
	}
	if(windowSize.size() == 2)
		SDL_SetWindowSize(backend->Window(), windowSize[0], windowSize[1]);
	// A few frames first: some window systems show nothing until the window
	// has been mapped and resized.
	std::vector<engine::InputEvent> events;
	for(int frame = 0; frame < 3; ++frame) {
		events.clear();
		backend->PollEvents(events);
		DrawScene(*backend, contentDir);
		if(frame < 2)
			backend->EndFrame();
	}
	const bool saved = backend->Screenshot(out);
	backend->EndFrame();
	if(!saved)
		return 1;
	engine::Log::Info("Saved {}", out);
	return 0;
}
