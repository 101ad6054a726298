// The cost of a busy battle frame through the window backend: 2000 sprites
// from one texture (half mirrored, one in ten turned), 200 rectangles and 50
// gradient quads. Run under the dummy video driver (software rendering, no
// display):
//   SDL_VIDEODRIVER=dummy bench_render_sprites
// Turned sprites dominate there: SDL's software renderer rotates each one on
// the CPU, where GPU renderers only transform four corners.
#include "bench/RatioReporter.h"
#include "engine/render/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Color;
using engine::RectF;
using engine::Vertex;

void RenderFrame(benchmark::State& state)
{
	auto backend = engine::SdlBackend::Create("render_sprites");
	if(!backend) {
		state.SkipWithError("no window");
		return;
	}
	// Measure drawing, not the wait for the next refresh, every frame drawn.
	SDL_RenderSetVSync(backend->Renderer(), 0);
	backend->SetSkipUnchangedFrames(false);

	std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
	const engine::TextureId sprite = backend->CreateTexture(64, 64, pixels.data());
	const Color white{1.f, 1.f, 1.f, 1.f};
	const int corners[] = {0, 1, 2, 0, 2, 3};
	for(auto _ : state) {
		backend->BeginFrame({0.1f, 0.1f, 0.2f, 1.f});
		for(int i = 0; i < 2000; ++i) {
			const float x = static_cast<float>((i * 37) % 1016);
			const float y = static_cast<float>((i * 53) % 1856);
			backend->DrawTexture(sprite, nullptr, {x, y, 64.f, 64.f}, white, i % 10 == 0 ? 15.f : 0.f,
				{0.5f, 0.5f}, i % 2 == 0);
		}
		for(int i = 0; i < 200; ++i)
			backend->FillRect({static_cast<float>(i * 5), static_cast<float>(i * 9), 40.f, 12.f},
				{1.f, 0.f, 0.f, 0.5f});
		for(int i = 0; i < 50; ++i) {
			const float y = static_cast<float>(i * 38);
			const Vertex bar[] = {
				{{20.f, y}, {1.f, 0.8f, 0.2f, 1.f}, {}}, {{420.f, y}, {1.f, 0.8f, 0.2f, 1.f}, {}},
				{{420.f, y + 30.f}, {0.8f, 0.1f, 0.1f, 1.f}, {}}, {{20.f, y + 30.f}, {0.8f, 0.1f, 0.1f, 1.f}, {}},
			};
			backend->DrawGeometry({}, bar, corners);
		}
		backend->EndFrame();
	}
}
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond);

} // namespace



int main(int argc, char** argv)
{
	StopOnTermination();
	BenchmarkArguments arguments(argc, argv);
	benchmark::Initialize(arguments.Count(), arguments.Values());
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
