// Draws a contact sheet of the art: every SVG under a folder, rasterised by the
// game's own render backend at one cell size, with its file name under it, on
// a checkerboard that shows what is transparent. Long folders go on several
// pages (out_01.png, out_02.png, ...):
//   xvfb-run -a -s '-screen 0 1280x2000x24' artsheet content/art/items --out items.png
// With --bodies each folder holding a body.svg is drawn as one assembled unit
// (shadow, back arm, body, head, weapon, front arm, all centred on one point),
// next to its parts, to check that the parts line up. With --nine 32 each file is
// also cut into nine pieces with 32-pixel borders and stretched to a wide cell, as
// a stretchable frame is drawn.
#include "engine/platform/Log.h"
#include "engine/render/SdlBackend.h"
#include "engine/text/TextRenderer.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using engine::Color;
using engine::RectF;
using engine::RenderBackend;
using engine::TextureId;

// One cell of the sheet: a single file, or the layers of one assembled unit.
struct Cell {
	std::string label;
	std::vector<fs::path> layers;
};


struct Layout {
	int cell = 160;
	// The border of a stretchable frame in the file's own pixels; 0 for none.
	int nine = 0;
	int columns = 6;
	int rows = 9;
	float labelHeight = 26.f;
	float margin = 12.f;

	// Stretched frames get a cell twice as wide, to show the stretch.
	float CellWidth() const
	{
		return static_cast<float>(nine > 0 ? 2 * cell : cell) + (nine > 0 ? margin : 0.f);
	}
};


// The order the parts of a body are drawn in, back to front.
constexpr std::array<const char*, 6> bodyLayers = {
	"shadow.svg", "arm_back.svg", "body.svg", "head.svg", "weapon.svg", "arm_front.svg"};


std::vector<Cell> CollectFiles(const fs::path& folder)
{
	std::vector<fs::path> files;
	for(const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
		if(entry.is_regular_file() && entry.path().extension() == ".svg")
			files.push_back(entry.path());
	std::sort(files.begin(), files.end());
	std::vector<Cell> cells;
	for(const fs::path& file : files)
		cells.push_back({fs::relative(file, folder).replace_extension().string(), {file}});
	return cells;
}


std::vector<Cell> CollectBodies(const fs::path& folder)
{
	std::vector<fs::path> units;
	for(const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
		if(entry.is_regular_file() && entry.path().filename() == "body.svg")
			units.push_back(entry.path().parent_path());
	std::sort(units.begin(), units.end());
	std::vector<Cell> cells;
	for(const fs::path& unit : units) {
		Cell whole{unit.filename().string(), {}};
		for(const char* layer : bodyLayers)
			if(fs::exists(unit / layer))
				whole.layers.push_back(unit / layer);
		cells.push_back(whole);
		for(const char* layer : bodyLayers)
			if(fs::exists(unit / layer))
				cells.push_back({fs::path(layer).replace_extension().string(), {unit / layer}});
	}
	return cells;
}


void DrawChecker(RenderBackend& backend, const RectF& box)
{
	const float square = 16.f;
	backend.FillRect(box, {0.56f, 0.56f, 0.6f, 1.f});
	for(float y = 0.f; y < box.h; y += square)
		for(float x = 0.f; x < box.w; x += square)
			if((static_cast<int>(x / square) + static_cast<int>(y / square)) % 2 == 0)
				backend.FillRect({box.x + x, box.y + y, std::min(square, box.w - x), std::min(square, box.h - y)},
					{0.66f, 0.66f, 0.7f, 1.f});
}


// Fit a file into a square box keeping its aspect, rasterised at the size it
// is shown at, as the game does.
void DrawFitted(RenderBackend& backend, const fs::path& file, const RectF& box)
{
	const TextureId own = backend.LoadTexture(file);
	const engine::Vec2 size = backend.TextureSize(own);
	if(size.x <= 0.f || size.y <= 0.f)
		return;
	const float scale = std::min(box.w / size.x, box.h / size.y);
	const int width = std::max(1, static_cast<int>(size.x * scale));
	const int height = std::max(1, static_cast<int>(size.y * scale));
	const TextureId fitted = backend.LoadTexture(file, width, height);
	const RectF dest{box.x + (box.w - static_cast<float>(width)) * 0.5f,
		box.y + (box.h - static_cast<float>(height)) * 0.5f, static_cast<float>(width), static_cast<float>(height)};
	backend.DrawTexture(fitted, nullptr, dest, {1.f, 1.f, 1.f, 1.f});
}


// Cut the file at its own size into nine pieces and stretch them over the box:
// corners kept, edges stretched along their length, the centre both ways.
void DrawNine(RenderBackend& backend, const fs::path& file, const RectF& box, float border)
{
	const TextureId texture = backend.LoadTexture(file);
	const engine::Vec2 size = backend.TextureSize(texture);
	if(size.x <= 2.f * border || size.y <= 2.f * border)
		return;
	const std::array<float, 4> sourceX = {0.f, border, size.x - border, size.x};
	const std::array<float, 4> sourceY = {0.f, border, size.y - border, size.y};
	const std::array<float, 4> destX = {box.x, box.x + border, box.x + box.w - border, box.x + box.w};
	const std::array<float, 4> destY = {box.y, box.y + border, box.y + box.h - border, box.y + box.h};
	for(size_t row = 0; row < 3; ++row)
		for(size_t column = 0; column < 3; ++column) {
			const RectF source{sourceX[column], sourceY[row], sourceX[column + 1] - sourceX[column],
				sourceY[row + 1] - sourceY[row]};
			const RectF dest{destX[column], destY[row], destX[column + 1] - destX[column], destY[row + 1] - destY[row]};
			backend.DrawTexture(texture, &source, dest, {1.f, 1.f, 1.f, 1.f});
		}
}


void DrawPage(RenderBackend& backend, engine::TextRenderer& text, const std::vector<Cell>& cells, size_t first,
	const Layout& layout)
{
	backend.BeginFrame({0.16f, 0.13f, 0.12f, 1.f});
	engine::TextStyle style;
	style.size = 17.f;
	style.color = {0.95f, 0.9f, 0.8f, 1.f};
	style.horizontal = engine::TextAlign::Center;
	style.wrap = false;
	style.autoSize = true;
	style.minSize = 10.f;
	style.maxSize = 17.f;
	const float stepX = layout.CellWidth() + layout.margin;
	const float stepY = static_cast<float>(layout.cell) + layout.margin + layout.labelHeight;
	const size_t perPage = static_cast<size_t>(layout.columns * layout.rows);
	for(size_t index = first; index < cells.size() && index < first + perPage; ++index) {
		const int slot = static_cast<int>(index - first);
		const float x = layout.margin + static_cast<float>(slot % layout.columns) * stepX;
		const float y = layout.margin + static_cast<float>(slot / layout.columns) * stepY;
		const RectF box{x, y, layout.CellWidth(), static_cast<float>(layout.cell)};
		DrawChecker(backend, box);
		for(const fs::path& layer : cells[index].layers) {
			if(layout.nine > 0)
				DrawNine(backend, layer, box, static_cast<float>(layout.nine));
			else
				DrawFitted(backend, layer, box);
		}
		const RectF labelBox{x - layout.margin * 0.5f, y + box.h + 2.f, box.w + layout.margin, layout.labelHeight};
		// A path too long for the cell is shortened to the file's name.
		engine::TextLayout label = text.Layout(cells[index].label, style, {labelBox.w, labelBox.h});
		if(!label.fits)
			label = text.Layout(fs::path(cells[index].label).filename().string(), style, {labelBox.w, labelBox.h});
		text.Draw(label, style, labelBox);
	}
}


std::string PagePath(const std::string& out, size_t page, size_t pages)
{
	if(pages <= 1)
		return out;
	fs::path path(out);
	const std::string stem = path.stem().string();
	const std::string number = (page + 1 < 10 ? "_0" : "_") + std::to_string(page + 1);
	return (path.parent_path() / (stem + number + path.extension().string())).string();
}

} // namespace

int main(int argc, char** argv)
{
	CLI::App cli{"Draw every SVG under a folder into contact sheet PNGs, through the game's rasteriser."};
	std::string folder;
	std::string out = "artsheet.png";
	Layout layout;
	bool bodies = false;
	cli.add_option("folder", folder, "The folder of SVG files (searched with its subfolders)")->required()
		->check(CLI::ExistingDirectory);
	cli.add_option("--out", out, "The PNG to write; several pages get _01, _02, ... before the extension");
	cli.add_option("--cell", layout.cell, "The size of one cell in canvas pixels")->check(CLI::Range(32, 1000));
	cli.add_flag("--bodies", bodies, "Assemble each folder with a body.svg into one unit, followed by its parts");
	cli.add_option("--nine", layout.nine, "Draw each file as a stretchable frame with borders this wide (its own pixels)")
		->check(CLI::Range(1, 500));
	CLI11_PARSE(cli, argc, argv);

	const float stepX = layout.CellWidth() + layout.margin;
	const float stepY = static_cast<float>(layout.cell) + layout.margin + layout.labelHeight;
	layout.columns = std::max(1, static_cast<int>((RenderBackend::canvasSize.x - layout.margin) / stepX));
	layout.rows = std::max(1, static_cast<int>((RenderBackend::canvasSize.y - layout.margin) / stepY));
	// A unit and its six parts share a row when a row holds seven cells; with
	// fewer each unit wraps rather than leaving one cell a row.
	if(bodies && layout.columns >= 7)
		layout.columns = layout.columns / 7 * 7;

	const std::vector<Cell> cells = bodies ? CollectBodies(folder) : CollectFiles(folder);
	if(cells.empty()) {
		engine::Log::Error("No SVG files under {}", folder);
		return 1;
	}

	std::unique_ptr<engine::SdlBackend> backend = engine::SdlBackend::Create("artsheet");
	if(!backend) {
		engine::Log::Error("artsheet needs a display (try xvfb-run).");
		return 1;
	}
	// The window at the canvas size, so the sheet is saved at full resolution.
	SDL_SetWindowSize(backend->Window(), static_cast<int>(RenderBackend::canvasSize.x),
		static_cast<int>(RenderBackend::canvasSize.y));
	engine::TextRenderer text(backend.get());

	const size_t perPage = static_cast<size_t>(layout.columns * layout.rows);
	const size_t pages = (cells.size() + perPage - 1) / perPage;
	std::vector<engine::InputEvent> events;
	for(size_t page = 0; page < pages; ++page) {
		// A few frames first: some window systems show nothing until the
		// window has been mapped and resized.
		bool saved = false;
		for(int frame = 0; frame < 3; ++frame) {
			events.clear();
			backend->PollEvents(events);
			DrawPage(*backend, text, cells, page * perPage, layout);
			if(frame == 2)
				saved = backend->Screenshot(PagePath(out, page, pages));
			backend->EndFrame();
		}
		if(!saved)
			return 1;
		engine::Log::Info("Saved {} ({} cells)", PagePath(out, page, pages),
			std::min(perPage, cells.size() - page * perPage));
	}
	return 0;
}
