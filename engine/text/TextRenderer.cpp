/*
 * Lays out text with colour tags and draws it from cached textures. Layout has Shape turn the text
 * into glyphs, each with a font family and a colour, and LayoutAt break them into lines of runs;
 * with automatic sizing it repeats both to find a size. Draw places those runs and gets each
 * texture from RenderRun, which renders it on first use and discards the least recently drawn ones
 * when the cache is full. Only drawing needs a backend. Glyphs refer to families and colours by
 * index, so those lists have to stay the same within one layout.
 */
#include "engine/text/TextRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/RenderBackend.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
	constexpr size_t maxCachedRuns = 600;

	// Scripts written without spaces may wrap between any two characters.
	bool BreaksAnywhere(char32_t c)
	{
		return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
			|| (c >= 0xFF00 && c <= 0xFFEF);
	}

	// Marks that close a phrase in those scripts: a line never starts with
	// one, so each stays with the character before it.
	bool ClosesPhrase(char32_t c)
	{
		switch(c) {
			case 0x3001: case 0x3002: case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
			case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F:
				return true;
			default:
				return false;
		}
	}

	bool IsSpace(char32_t c)
	{
		return c == ' ' || c == '\t' || c == 0x3000;
	}

	// Decodes one UTF-8 character; bad bytes become U+FFFD and are skipped one by one.
	char32_t Decode(std::string_view text, size_t& at)
	{
		auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
		unsigned char lead = byte(at);
		// The lead byte's top bits give the length; 0 stands for a byte that cannot start a
		// character. The caller has to pass a position inside the text.
		int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
		if(length == 0 || at + length > text.size()) {
			++at;
			return 0xFFFD;
		}
		// The shift leaves the lead's payload bits. For E3 80 81 the mask is 0x0F and the code
		// grows from 3 to 0xC0 to 0x3001.
		char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
		for(int i = 1; i < length; ++i) {
			unsigned char next = byte(at + i);
			if((next >> 6) != 0x2) {
				++at;
				return 0xFFFD;
			}
			code = (code << 6) | (next & 0x3F);
		}
		at += length;
		return code;
	}

	void Encode(char32_t code, std::string& out)
	{
		if(code < 0x80)
			out += static_cast<char>(code);
		else if(code < 0x800) {
			out += static_cast<char>(0xC0 | (code >> 6));
			out += static_cast<char>(0x80 | (code & 0x3F));
		}
		else if(code < 0x10000) {
			out += static_cast<char>(0xE0 | (code >> 12));
			out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (code & 0x3F));
		}
		else {
			out += static_cast<char>(0xF0 | (code >> 18));
			out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
			out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
			out += static_cast<char>(0x80 | (code & 0x3F));
		}
	}

	int HexDigit(char c)
	{
		if(c >= '0' && c <= '9')
			return c - '0';
		if(c >= 'a' && c <= 'f')
			return c - 'a' + 10;
		if(c >= 'A' && c <= 'F')
			return c - 'A' + 10;
		return -1;
	}

	// "#RRGGBB" or "#RRGGBBAA".
	std::optional<Color> ParseColor(std::string_view hex)
	{
		if(hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9))
			return std::nullopt;
		float parts[4] = {1.f, 1.f, 1.f, 1.f};
		// Each round reads the two digits after position i, and i / 2 is the channel. "#FF8000"
		// gives 1, 128/255 and 0 and leaves alpha at 1.
		for(size_t i = 0; i + 1 < hex.size(); i += 2) {
			int high = HexDigit(hex[i + 1]);
			int low = i + 2 < hex.size() ? HexDigit(hex[i + 2]) : -1;
			if(high < 0 || low < 0)
				return std::nullopt;
			parts[i / 2] = static_cast<float>(high * 16 + low) / 255.f;
		}
		return Color{parts[0], parts[1], parts[2], parts[3]};
	}

	Color Multiply(Color color, float alpha)
	{
		color.a *= alpha;
		return color;
	}
}



TextRenderer::TextRenderer(RenderBackend* backend)
	: backend(backend)
{
}



TextRenderer::~TextRenderer()
{
	// The textures are destroyed through the backend, so it has to outlive this object.
	if(backend)
		for(auto& [key, run] : cache)
			backend->DestroyTexture(run.texture);
}



FontLibrary& TextRenderer::Fonts()
{
	return fonts;
}



TextLayout TextRenderer::Layout(std::string_view richText, const TextStyle& style, Vec2 box)
{
	std::vector<std::string> families = style.families;
	// The fallback comes last, so the list is never empty and Shape can give a character that no
	// font holds to its last entry.
	families.emplace_back(FontLibrary::FallbackFamily());
	const float maxWidth = style.wrap ? box.x : 0.f;

	auto layoutAt = [&](int size) {
		std::vector<Color> colors;
		auto glyphs = Shape(richText, families, style.bold, size, colors);
		return LayoutAt(glyphs, colors, families, style.bold, size, maxWidth, style.lineSpacing);
	};
	auto fitsBox = [&](const TextLayout& layout) {
		// A side of 0 or less sets no limit, and half a pixel of excess is allowed.
		return (box.x <= 0.f || layout.size.x <= box.x + 0.5f) && (box.y <= 0.f || layout.size.y <= box.y + 0.5f);
	};

	if(!style.autoSize) {
		TextLayout layout = layoutAt(std::max(1, static_cast<int>(std::lround(style.size))));
		layout.fits = fitsBox(layout);
		return layout;
	}
	// The largest whole size that fits, by halving the range.
	int low = std::max(1, static_cast<int>(std::floor(style.minSize)));
	int high = std::max(low, static_cast<int>(std::floor(style.maxSize)));
	TextLayout best = layoutAt(low);
	best.fits = fitsBox(best);
	if(!best.fits)
		return best;
	while(low < high) {
		// best is the layout at low, which fits. Rounding up keeps the search moving: with 12 and
		// 13 left the middle is 13, where rounding down would try 12 forever. From 10 to 20 with
		// 14 as the largest fit, it tries 15, 12, 13 and 14.
		int middle = (low + high + 1) / 2;
		TextLayout candidate = layoutAt(middle);
		if(fitsBox(candidate)) {
			low = middle;
			best = std::move(candidate);
		}
		else
			high = middle - 1;
	}
	best.fits = true;
	return best;
}



Vec2 TextRenderer::Measure(std::string_view richText, const TextStyle& style, float maxWidth)
{
	TextStyle fixed = style;
	fixed.autoSize = false;
	return Layout(richText, fixed, {maxWidth, 0.f}).size;
}



void TextRenderer::Draw(const TextLayout& layout, const TextStyle& style, const RectF& box, float alpha)
{
	if(!backend || layout.lines.empty())
		return;
	float top = box.y;
	if(style.vertical == TextAlign::Center)
		top += (box.h - layout.size.y) / 2.f;
	else if(style.vertical == TextAlign::End)
		top += box.h - layout.size.y;

	for(const TextLine& line : layout.lines) {
		float left = box.x;
		if(style.horizontal == TextAlign::Center)
			left += (box.w - line.width) / 2.f;
		else if(style.horizontal == TextAlign::End)
			left += box.w - line.width;
		for(const TextRun& run : line.runs) {
			// The pointer is good only until the next RenderRun, which may discard the entry.
			const CachedRun* rendered = RenderRun(run, layout);
			if(!rendered)
				continue;
			// Runs are aligned by baseline: with a line ascent of 20, a fallback run whose ascent
			// is 24 starts 4 above the line's top.
			RectF dest{left + run.x, top + line.top + line.ascent - rendered->ascent, rendered->size.x,
				rendered->size.y};
			// A tag's colour wins over the gradient, which needs both ends and spans the height of
			// each run's texture.
			if(!run.color && style.gradientTop && style.gradientBottom) {
				Color upper = Multiply(*style.gradientTop, alpha * style.color.a);
				Color lower = Multiply(*style.gradientBottom, alpha * style.color.a);
				Vertex quad[4] = {
					{{dest.x, dest.y}, upper, {0.f, 0.f}},
					{{dest.x + dest.w, dest.y}, upper, {1.f, 0.f}},
					{{dest.x + dest.w, dest.y + dest.h}, lower, {1.f, 1.f}},
					{{dest.x, dest.y + dest.h}, lower, {0.f, 1.f}},
				};
				const int indices[6] = {0, 1, 2, 0, 2, 3};
				backend->DrawGeometry(rendered->texture, quad, indices);
			}
			else
				backend->DrawTexture(rendered->texture, nullptr, dest, Multiply(run.color.value_or(style.color), alpha));
		}
	}
}



size_t TextRenderer::CachedRuns() const
{
	return cache.size();
}



std::vector<TextRenderer::Glyph> TextRenderer::Shape(std::string_view text, const std::vector<std::string>& families,
	bool bold, int size, std::vector<Color>& colors)
{
	std::vector<Glyph> glyphs;
	// The -1 at the bottom means no tag colour and is never popped, so back() stays valid after
	// surplus closing tags.
	std::vector<int> colorStack{-1};
	// Fonts are opened as the text first needs them: a fallback that no
	// character of the text calls for is never opened.
	std::vector<TTF_Font*> chain(families.size(), nullptr);
	std::vector<bool> opened(families.size(), false);
	auto provides = [&](size_t i, char32_t code) {
		if(!opened[i]) {
			// The first family is opened without asking. A no from MayProvide concerns this
			// character alone, so opened stays false and the next character asks again.
			if(i > 0 && !fonts.MayProvide(families[i], bold, code))
				return false;
			// The size does not matter for this question, and the face stays open as long as fonts
			// lives, so the pointer can be kept.
			chain[i] = fonts.OpenAnySize(families[i], bold, size);
			opened[i] = true;
		}
		return chain[i] && TTF_GlyphIsProvided32(chain[i], code);
	};

	size_t at = 0;
	while(at < text.size()) {
		// Colour tags change the colour of what follows; anything else that
		// looks like a tag is shown as written.
		if(text[at] == '<') {
			if(text.substr(at, 8) == "</color>") {
				if(colorStack.size() > 1)
					colorStack.pop_back();
				at += 8;
				continue;
			}
			if(text.substr(at, 7) == "<color=") {
				size_t close = text.find('>', at);
				if(close != std::string_view::npos) {
					std::string_view value = text.substr(at + 7, close - at - 7);
					if(!value.empty() && (value.front() == '"' || value.front() == '\''))
						value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
					if(auto color = ParseColor(value)) {
						colors.push_back(*color);
						colorStack.push_back(static_cast<int>(colors.size()) - 1);
						at = close + 1;
						continue;
					}
				}
			}
		}
		char32_t code = Decode(text, at);
		if(code == '\r')
			continue;
		// Line breaks and characters no font holds go to the last family.
		int family = static_cast<int>(chain.size()) - 1;
		if(code != '\n')
			for(size_t i = 0; i < chain.size(); ++i)
				if(provides(i, code)) {
					family = static_cast<int>(i);
					break;
				}
		glyphs.push_back({code, family, colorStack.back()});
	}
	return glyphs;
}



TextLayout TextRenderer::LayoutAt(const std::vector<Glyph>& glyphs, const std::vector<Color>& colors,
	const std::vector<std::string>& families, bool bold, int size, float maxWidth, float lineSpacing)
{
	TextLayout layout;
	layout.families = families;
	layout.bold = bold;
	layout.fontSize = size;

	std::optional<FontLibrary::Metrics> primary;
	for(const auto& family : families)
		if((primary = fonts.MetricsAt(family, bold, size)))
			break;
	// The first family that opens sets the height of every line, whatever fonts its runs use.
	// Without one, a size of 20 gives 24 before spacing.
	const float lineHeight = primary ? static_cast<float>(primary->lineSkip) * lineSpacing
		: static_cast<float>(size) * 1.2f * lineSpacing;
	const float ascent = primary ? static_cast<float>(primary->ascent) : static_cast<float>(size);

	// Split into words, single characters of scripts without spaces, spaces and breaks.
	std::vector<Piece> pieces;
	for(size_t i = 0; i < glyphs.size();) {
		char32_t c = glyphs[i].code;
		Piece piece{i, i + 1, IsSpace(c), c == '\n', 0.f};
		if(!piece.space && !piece.newline && !BreaksAnywhere(c))
			while(piece.end < glyphs.size() && !IsSpace(glyphs[piece.end].code) && glyphs[piece.end].code != '\n'
					&& !BreaksAnywhere(glyphs[piece.end].code))
				++piece.end;
		if(!piece.space && !piece.newline)
			while(piece.end < glyphs.size() && ClosesPhrase(glyphs[piece.end].code))
				++piece.end;
		if(!piece.newline)
			piece.width = RunWidth(glyphs, piece.begin, piece.end, families, bold, size);
		pieces.push_back(piece);
		i = piece.end;
	}

	// Greedy wrapping; spaces where a line wraps are dropped. A piece that
	// fits by the sum of the pieces is measured again with the line it joins,
	// as the line is drawn: the pieces' widths, each rounded on its own, can
	// add up to less than the whole.
	std::vector<std::vector<Piece>> lines(1);
	float x = 0.f;
	auto overflows = [&](const Piece& piece) {
		// The sum is the cheap test. The second measures from the line's first glyph to the end of
		// this piece, which works because a line's pieces lie side by side in glyphs and the line
		// is not empty here.
		if(x + piece.width > maxWidth)
			return true;
		return RunWidth(glyphs, lines.back().front().begin, piece.end, families, bold, size) > maxWidth;
	};
	for(const Piece& piece : pieces) {
		if(piece.newline) {
			lines.emplace_back();
			x = 0.f;
			continue;
		}
		// With a width of 100, a word of 60, a space of 5 and a word of 50 reach 115: the space is
		// dropped and the second word starts a line at 0. A piece wider than the limit goes
		// unbroken onto an empty line.
		if(maxWidth > 0.f && !piece.space && !lines.back().empty() && overflows(piece)) {
			while(!lines.back().empty() && lines.back().back().space)
				lines.back().pop_back();
			lines.emplace_back();
			x = 0.f;
		}
		// Spaces are dropped after a line break in the text too; only the very first line can keep
		// its leading ones.
		if(piece.space && lines.back().empty() && lines.size() > 1 && x == 0.f)
			continue;
		lines.back().push_back(piece);
		x += piece.width;
	}

	float top = 0.f;
	for(const auto& pieceLine : lines) {
		TextLine line;
		line.top = top;
		line.height = lineHeight;
		line.ascent = ascent;
		// Merge the line's characters into runs of one font and colour.
		size_t begin = pieceLine.empty() ? 0 : pieceLine.front().begin;
		// A line without pieces gets no runs but still takes its height, so an empty text measures
		// one line high.
		size_t end = pieceLine.empty() ? 0 : pieceLine.back().end;
		float runX = 0.f;
		for(size_t i = begin; i < end;) {
			size_t j = i + 1;
			while(j < end && glyphs[j].family == glyphs[i].family && glyphs[j].colorIndex == glyphs[i].colorIndex)
				++j;
			TextRun run;
			for(size_t k = i; k < j; ++k)
				Encode(glyphs[k].code, run.text);
			run.family = glyphs[i].family;
			if(glyphs[i].colorIndex >= 0)
				run.color = colors[static_cast<size_t>(glyphs[i].colorIndex)];
			run.x = runX;
			// Runs also split at a colour change, which RunWidth ignores, so the width is measured
			// again per run and the sum may differ from the one used for wrapping.
			run.width = RunWidth(glyphs, i, j, families, bold, size);
			runX += run.width;
			line.runs.push_back(std::move(run));
			i = j;
		}
		line.width = runX;
		layout.size.x = std::max(layout.size.x, line.width);
		layout.lines.push_back(std::move(line));
		top += lineHeight;
	}
	layout.size.y = top;
	return layout;
}



float TextRenderer::RunWidth(const std::vector<Glyph>& glyphs, size_t begin, size_t end,
	const std::vector<std::string>& families, bool bold, int size)
{
	float width = 0.f;
	for(size_t i = begin; i < end;) {
		size_t j = i + 1;
		while(j < end && glyphs[j].family == glyphs[i].family)
			++j;
		runText.clear();
		for(size_t k = i; k < j; ++k)
			Encode(glyphs[k].code, runText);
		// Width remembers its results, so measuring the same run again costs a lookup. The
		// estimate without a font is 33 for three characters at size 20.
		if(const std::optional<int> measured = fonts.Width(families[static_cast<size_t>(glyphs[i].family)], bold,
				size, runText))
			width += static_cast<float>(*measured);
		else
			// Without fonts, a rough measure keeps layout usable.
			width += 0.55f * static_cast<float>(size) * static_cast<float>(j - i);
		i = j;
	}
	return width;
}



const TextRenderer::CachedRun* TextRenderer::RenderRun(const TextRun& run, const TextLayout& layout)
{
	if(run.text.empty())
		return nullptr;
	const std::string& family = layout.families[static_cast<size_t>(run.family)];
	// Built in a kept buffer: a run drawn frame after frame is found without allocating.
	runKey.assign(family);
	runKey += layout.bold ? "|b|" : "|r|";
	runKey += std::to_string(layout.fontSize);
	runKey += '|';
	runKey += run.text;
	if(auto it = cache.find(runKey); it != cache.end()) {
		// Moving the node keeps its iterator valid, so age needs no update; the front of ages is
		// the run drawn longest ago.
		ages.splice(ages.end(), ages, it->second.age);
		return &it->second;
	}
	TTF_Font* font = fonts.Open(family, layout.bold, layout.fontSize);
	if(!font)
		return nullptr;
	// Rendered white, so one texture serves every colour by tinting.
	SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
	if(!surface) {
		Log::Warning("A text could not be rendered: {}", TTF_GetError());
		return nullptr;
	}
	// Read now, while the shared face still has this run's size.
	const float ascent = static_cast<float>(TTF_FontAscent(font));
	TextureId texture = backend->CreateTexture(*surface);
	Vec2 size{static_cast<float>(surface->w), static_cast<float>(surface->h)};
	const size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
	SDL_FreeSurface(surface);

	// The least recently drawn runs go first; one run larger than the
	// whole budget is still kept until the next one comes.
	while(!ages.empty() && (cache.size() >= maxCachedRuns || cachedBytes + bytes > runBudget)) {
		auto oldest = cache.find(ages.front());
		if(oldest != cache.end()) {
			backend->DestroyTexture(oldest->second.texture);
			// cachedBytes has to stay the sum over the cache, or the budget would drift.
			cachedBytes -= oldest->second.bytes;
			cache.erase(oldest);
		}
		ages.pop_front();
	}
	// The key is added first, so the entry can store the iterator to its own node. emplace
	// inserts, since the lookup above missed and nothing has added the key since.
	ages.push_back(runKey);
	cachedBytes += bytes;
	auto [it, inserted] = cache.emplace(runKey, CachedRun{texture, size, ascent, bytes, std::prev(ages.end())});
	return &it->second;
}



size_t TextRenderer::CachedRunBytes() const
{
	return cachedBytes;
}

} // namespace engine
