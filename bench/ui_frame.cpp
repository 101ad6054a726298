// The cost of the widget layer: one frame (updates, layout, drawing) of a
// list screen of about 400 widgets (a background, 60 rows of a row image, an
// icon, a button with a label and a count, a header) against the same
// sprites and texts drawn with SDL and SDL_ttf alone. Texts go through the
// text engine when its fonts are found, else they are only measured. Run
// under the dummy video driver:
//   SDL_VIDEODRIVER=dummy bench_ui_frame
// It prints the ratio of the medians of the two at the end.
#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/render/SdlBackend.h"
#include "engine/text/TextEngineDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextDrawer.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A window, an engine and a UI system with one list screen built in it.
struct Screen {
	Screen()
	{
		backend = SdlBackend::Create("ui_frame");
		if(!backend)
			return;
		SDL_RenderSetVSync(backend->Renderer(), 0);
		// Every frame drawn, even when it is like the last.
		backend->SetSkipUnchangedFrames(false);
		drawer = std::make_unique<TextEngineDrawer>(backend.get());
		// Without fonts the texts are only measured, by character count.
		ui = std::make_unique<UISystem>(engine, backend.get(),
			drawer->Renderer().Fonts().Ready() ? drawer.get() : nullptr);
		std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
		sprite = backend->CreateTexture(64, 64, pixels.data());
		Build();
	}

	RectTransform* Place(const std::string& name, Object* parent, RectF rect)
	{
		RectTransform* box = RectTransform::Create(name, parent);
		box->SetAnchors({0.f, 0.f}, {0.f, 0.f});
		box->pivot = {0.f, 0.f};
		box->anchoredPosition = {rect.x, rect.y};
		box->sizeDelta = {rect.w, rect.h};
		return box;
	}

	Image* Picture(RectTransform* box)
	{
		auto* image = box->GetObject()->AddComponent<Image>();
		image->SetTexture(sprite);
		return image;
	}

	Text* Label(RectTransform* box, const std::string& text, float size)
	{
		auto* label = box->GetObject()->AddComponent<Text>();
		label->text = text;
		label->fontSize = size;
		label->alignment = Alignment::Left;
		return label;
	}

	void Build()
	{
		Canvas* canvas = Canvas::Create("Screen", 0);
		Object* root = canvas->GetObject();
		Picture(Place("Background", root, {0.f, 0.f, 1080.f, 1920.f}));
		Label(Place("Title", root, {40.f, 40.f, 1000.f, 100.f}), "<color=#FFD040FF>Daily</color> tasks", 64.f);
		RectTransform* view = Place("List", root, {40.f, 200.f, 1000.f, 1680.f});
		Picture(view);
		auto* scroll = view->GetObject()->AddComponent<ScrollRect>();
		RectTransform* content = RectTransform::Create("Content", view->GetObject());
		content->SetAnchors({0.f, 0.f}, {1.f, 0.f});
		content->pivot = {0.f, 0.f};
		content->sizeDelta = {};
		auto* column = content->GetObject()->AddComponent<VerticalLayoutGroup>();
		column->spacing = 8.f;
		column->controlChildWidth = true;
		column->expandChildWidth = true;
		content->GetObject()->AddComponent<ContentSizeFitter>();
		scroll->SetContent(content);
		scroll->SetViewport(view);
		for(int i = 0; i < 60; ++i) {
			RectTransform* row = Place("Row" + std::to_string(i), content->GetObject(), {0.f, 0.f, 1000.f, 120.f});
			Picture(row);
			Picture(Place("Icon", row->GetObject(), {10.f, 10.f, 100.f, 100.f}));
			Label(Place("Name", row->GetObject(), {130.f, 10.f, 500.f, 50.f}), "Win " + std::to_string(i + 1) + " battles",
				36.f);
			Label(Place("Count", row->GetObject(), {130.f, 64.f, 500.f, 40.f}), std::to_string(i) + " / 10", 28.f);
			RectTransform* claim = Place("Claim", row->GetObject(), {760.f, 20.f, 220.f, 80.f});
			auto* button = claim->GetObject()->AddComponent<Button>();
			button->SetTargetGraphic(Picture(claim));
			Label(Place("Label", claim->GetObject(), {20.f, 10.f, 180.f, 60.f}), "Claim", 36.f);
		}
		ui->Layout();
	}

	std::unique_ptr<SdlBackend> backend;
	Engine engine;
	std::unique_ptr<TextEngineDrawer> drawer;
	std::unique_ptr<UISystem> ui;
	TextureId sprite;
};


void WidgetFrame(benchmark::State& state)
{
	Screen screen;
	if(!screen.backend) {
		state.SkipWithError("no window");
		return;
	}
	for(auto _ : state) {
		screen.backend->BeginFrame({0.f, 0.f, 0.f, 1.f});
		screen.engine.Frame(Engine::fixedStep);
		screen.ui->Draw(*screen.backend);
		screen.backend->EndFrame();
	}
	state.counters["graphics"] = static_cast<double>(screen.ui->DrawOrder().size());
}
BENCHMARK(WidgetFrame)->Unit(benchmark::kMillisecond);


void DirectFrame(benchmark::State& state)
{
	Screen screen;
	if(!screen.backend) {
		state.SkipWithError("no window");
		return;
	}
	// The same picture made with SDL and SDL_ttf alone, worked out once:
	// each text rendered by SDL_ttf with the same font at its size, images
	// as the sprite, the list inside the same clip, on the window's renderer
	// with the canvas fitted as the backend fits it.
	std::optional<FontFile> file = screen.drawer->Renderer().Fonts().Find("Noto Sans", false);
	struct Draw {
		SDL_FRect rect;
		SDL_Texture* texture;
		bool clipped;
	};
	std::vector<Draw> draws;
	std::map<std::pair<std::string, int>, SDL_Texture*> texts;
	std::map<int, TTF_Font*> fonts;
	SDL_Renderer* renderer = screen.backend->Renderer();
	SDL_Texture* sprite = screen.backend->NativeTexture(screen.sprite);
	const RectF clip = screen.engine.Find("Screen/List")->GetComponent<RectTransform>()->WorldRect();
	for(Graphic* graphic : screen.ui->DrawOrder()) {
		Object* object = graphic->GetObject();
		const bool inList = object->Name().starts_with("Row") || (object->Parent()
			&& (object->Parent()->Name().starts_with("Row") || object->Parent()->Name() == "Claim"));
		const RectF rect = RectTransform::Of(object)->WorldRect();
		SDL_Texture* texture = sprite;
		SDL_FRect where{rect.x, rect.y, rect.w, rect.h};
		if(auto* label = dynamic_cast<Text*>(graphic)) {
			const int size = static_cast<int>(label->fontSize);
			TTF_Font*& font = fonts[size];
			if(!font && file)
				font = TTF_OpenFontIndex(file->path.c_str(), size, file->index);
			SDL_Texture*& rendered = texts[{label->text, size}];
			if(!rendered && font)
				if(SDL_Surface* surface = TTF_RenderUTF8_Blended(font, label->text.c_str(), {255, 255, 255, 255})) {
					rendered = SDL_CreateTextureFromSurface(renderer, surface);
					SDL_FreeSurface(surface);
				}
			texture = rendered;
			int w = 0;
			int h = 0;
			SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
			where.w = static_cast<float>(w);
			where.h = static_cast<float>(h);
		}
		if(texture)
			draws.push_back({where, texture, inList});
	}
	const Letterbox box = screen.backend->CurrentLetterbox();
	const SDL_Rect viewport{box.x, box.y, box.w, box.h};
	const SDL_Rect list{static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.w),
		static_cast<int>(clip.h)};
	for(auto _ : state) {
		SDL_RenderSetScale(renderer, 1.f, 1.f);
		SDL_RenderSetViewport(renderer, &viewport);
		SDL_RenderSetScale(renderer, box.scale, box.scale);
		SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
		SDL_RenderClear(renderer);
		bool clipping = false;
		for(const Draw& draw : draws) {
			if(draw.clipped != clipping) {
				clipping = draw.clipped;
				SDL_RenderSetClipRect(renderer, clipping ? &list : nullptr);
			}
			SDL_RenderCopyF(renderer, draw.texture, nullptr, &draw.rect);
		}
		SDL_RenderSetClipRect(renderer, nullptr);
		SDL_RenderPresent(renderer);
	}
	for(auto& [key, texture] : texts)
		SDL_DestroyTexture(texture);
	for(auto& [size, font] : fonts)
		if(font)
			TTF_CloseFont(font);
}
BENCHMARK(DirectFrame)->Unit(benchmark::kMillisecond);


} // namespace



int main(int argc, char** argv)
{
	StopOnTermination();
	BenchmarkArguments arguments(argc, argv);
	benchmark::Initialize(arguments.Count(), arguments.Values());
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	if(auto ratio = reporter.Ratio("WidgetFrame", "DirectFrame"))
		std::printf("Widget frame / direct drawing (medians): %.2f\n", *ratio);
	benchmark::Shutdown();
	return 0;
}
