// The cost of the widget layer: one frame (updates, layout, drawing) of a
// list screen of about 400 widgets (a background, 60 rows of a row image, an
// icon, a button with a label and a count, a header) against drawing the
// same sprites and texts straight through the backend (the texts through the
// same text drawer). Texts go through the text engine when its fonts are
// found, else they are only measured. Run
// under the dummy video driver:
//   SDL_VIDEODRIVER=dummy bench_ui_frame
// It prints the ratio of the two at the end.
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

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A window, an engine and a UI system with one list screen built in it.
struct Screen {
	Screen()
	{
		backend = SdlBackend::Create();
		if(!backend)
			return;
		SDL_RenderSetVSync(backend->Renderer(), 0);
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
	// The same draws, worked out once: images as sprites, texts through the
	// same text drawer, inside the same clip.
	struct Draw {
		RectF rect;
		Text* text;
		bool clipped;
	};
	std::vector<Draw> draws;
	const RectF clip = screen.engine.Find("Screen/List")->GetComponent<RectTransform>()->WorldRect();
	for(Graphic* graphic : screen.ui->DrawOrder()) {
		Object* object = graphic->GetObject();
		const bool inList = object->Name().starts_with("Row") || (object->Parent()
			&& (object->Parent()->Name().starts_with("Row") || object->Parent()->Name() == "Claim"));
		draws.push_back({RectTransform::Of(object)->WorldRect(), dynamic_cast<Text*>(graphic), inList});
	}
	TextDrawer& text = screen.ui->TextDrawerInUse();
	for(auto _ : state) {
		screen.backend->BeginFrame({0.f, 0.f, 0.f, 1.f});
		bool clipping = false;
		for(const Draw& draw : draws) {
			if(draw.clipped != clipping) {
				clipping = draw.clipped;
				screen.backend->SetClip(clipping ? &clip : nullptr);
			}
			if(draw.text) {
				TextBlock block;
				block.text = draw.text->text;
				block.alignment = draw.text->alignment;
				block.color = draw.text->color;
				text.Draw(*screen.backend, block, draw.text->fontSize, draw.rect);
			}
			else
				screen.backend->DrawTexture(screen.sprite, nullptr, draw.rect, {1.f, 1.f, 1.f, 1.f});
		}
		screen.backend->SetClip(nullptr);
		screen.backend->EndFrame();
	}
}
BENCHMARK(DirectFrame)->Unit(benchmark::kMillisecond);


} // namespace



int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	if(auto ratio = reporter.Ratio("WidgetFrame", "DirectFrame"))
		std::printf("Widget frame / direct drawing: %.2f\n", *ratio);
	benchmark::Shutdown();
	return 0;
}
