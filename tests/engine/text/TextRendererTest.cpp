// Text layout with the real fonts: wrapping, line breaks, colour tags, the
// fallback between fonts, automatic size; and drawing through the window
// backend under the dummy video driver.
#include "engine/render/RenderBackend.h"
#include "engine/text/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TextRendererTest : public testing::Test {
protected:
	TextRenderer text{nullptr};
	TextStyle style;
};

std::string Joined(const TextLine& line)
{
	std::string out;
	for(const auto& run : line.runs)
		out += run.text;
	return out;
}

} // namespace



TEST_F(TextRendererTest, WrapsWordsWithinTheBoxAndKeepsLineBreaks)
{
	ASSERT_TRUE(text.Fonts().Ready());
	style.size = 40.f;
	TextLayout one = text.Layout("Roll the dice", style, {0.f, 0.f});
	ASSERT_EQ(one.lines.size(), 1u);
	EXPECT_GT(one.size.x, 100.f);

	TextLayout wrapped = text.Layout("Roll the dice and ready your heroes", style, {one.size.x + 1.f, 0.f});
	ASSERT_GE(wrapped.lines.size(), 2u);
	EXPECT_EQ(Joined(wrapped.lines[0]), "Roll the dice");
	for(const auto& line : wrapped.lines)
		EXPECT_LE(line.width, one.size.x + 1.f);
	EXPECT_FLOAT_EQ(wrapped.size.y, wrapped.lines.size() * wrapped.lines[0].height);

	TextLayout broken = text.Layout("Victory\nStage complete", style, {2000.f, 0.f});
	ASSERT_EQ(broken.lines.size(), 2u);
	EXPECT_EQ(Joined(broken.lines[1]), "Stage complete");
}



TEST_F(TextRendererTest, ScriptsWithoutSpacesWrapBetweenCharactersInTheirOwnFont)
{
	style.size = 40.f;
	TextLayout layout = text.Layout("勝利のためにサイコロを振る", style, {200.f, 0.f});
	ASSERT_GE(layout.lines.size(), 2u);
	// The Latin font lacks these characters: they come from the fallback.
	ASSERT_FALSE(layout.lines[0].runs.empty());
	EXPECT_EQ(layout.families[static_cast<size_t>(layout.lines[0].runs[0].family)], FontLibrary::FallbackFamily());
	for(const auto& line : layout.lines)
		EXPECT_LE(line.width, 200.f);

	// A long wrapped line, drawn as one run, stays inside the box too, though
	// its pieces measured one by one add up to less.
	style.size = 44.f;
	style.families = {"Noto Sans CJK KR"};
	const TextLayout korean = text.Layout(
		"게임이 데이터 폴더에 쓸 권한이 없어 최근 진행 상황을 저장하지 못했습니다. 게임은 계속 시도하며 가능해지는 대로 저장합니다.",
		style, {760.f, 0.f});
	ASSERT_GE(korean.lines.size(), 2u);
	for(const auto& line : korean.lines)
		EXPECT_LE(line.width, 760.f);
}



TEST_F(TextRendererTest, AClosingMarkOfThoseScriptsNeverStartsALine)
{
	style.size = 40.f;
	// A box a little narrower than the whole sentence: the last character
	// and its mark go to the second line together.
	for(const std::string sentence : {"关卡奖励和找到的战利品已归你所有。下一关已开启！", "使わなければ2倍のバトルトークンになる。"}) {
		SCOPED_TRACE(sentence);
		const float whole = text.Layout(sentence, style, {0.f, 0.f}).size.x;
		const TextLayout layout = text.Layout(sentence, style, {whole - 10.f, 0.f});
		ASSERT_EQ(layout.lines.size(), 2u);
		const std::string second = Joined(layout.lines[1]);
		EXPECT_GT(second.size(), 3u) << second;
		for(const char* mark : {"！", "。"})
			EXPECT_NE(second.rfind(mark, 0), 0u) << second;
		EXPECT_LE(layout.lines[0].width, whole - 10.f);
	}
}



TEST_F(TextRendererTest, ColourTagsColourTheirRunAndAreNotShown)
{
	TextLayout layout = text.Layout("Deals <color=#FF8000FF>120</color> damage <b>", style, {0.f, 0.f});
	ASSERT_EQ(layout.lines.size(), 1u);
	const auto& runs = layout.lines[0].runs;
	ASSERT_EQ(runs.size(), 3u);
	EXPECT_EQ(runs[0].text, "Deals ");
	EXPECT_FALSE(runs[0].color);
	EXPECT_EQ(runs[1].text, "120");
	ASSERT_TRUE(runs[1].color);
	EXPECT_FLOAT_EQ(runs[1].color->r, 1.f);
	EXPECT_NEAR(runs[1].color->g, 128.f / 255.f, 1e-6);
	EXPECT_FLOAT_EQ(runs[1].color->b, 0.f);
	// A tag that is not a colour tag is text like any other.
	EXPECT_EQ(runs[2].text, " damage <b>");
	EXPECT_FLOAT_EQ(runs[1].x, runs[0].width);
}



TEST_F(TextRendererTest, AutoSizeTakesTheLargestSizeThatFits)
{
	style.autoSize = true;
	style.minSize = 10.f;
	style.maxSize = 120.f;
	style.wrap = false;
	TextLayout layout = text.Layout("Campaign", style, {300.f, 200.f});
	EXPECT_TRUE(layout.fits);
	EXPECT_LE(layout.size.x, 300.5f);
	TextStyle bigger = style;
	bigger.autoSize = false;
	bigger.size = static_cast<float>(layout.fontSize + 1);
	EXPECT_GT(text.Layout("Campaign", bigger, {300.f, 200.f}).size.x, 300.f);

	TextLayout tooLong = text.Layout("An extremely long title that never fits", style, {50.f, 20.f});
	EXPECT_FALSE(tooLong.fits);
	EXPECT_EQ(tooLong.fontSize, 10);
}



TEST_F(TextRendererTest, BrokenTextIsShownNotFatal)
{
	const char bad[] = {'o', 'k', static_cast<char>(0xC3), static_cast<char>(0xFF), '!', 0};
	TextLayout layout = text.Layout(bad, style, {0.f, 0.f});
	ASSERT_EQ(layout.lines.size(), 1u);
	EXPECT_NE(Joined(layout.lines[0]).find("ok"), std::string::npos);
	EXPECT_NO_FATAL_FAILURE(text.Layout("<color=#12>unterminated <color=", style, {0.f, 0.f}));
	EXPECT_TRUE(text.Layout("", style, {100.f, 100.f}).lines.size() <= 1u);
}



TEST(TextDrawing, DrawsTintedRunsThroughTheWindowBackend)
{
	auto backend = CreateRenderBackend(false, "TextRendererTest");
	ASSERT_TRUE(backend);
	TextRenderer text(backend.get());
	TextStyle style;
	style.size = 120.f;
	style.color = {1.f, 0.f, 0.f, 1.f};
	TextLayout layout = text.Layout("III", style, {0.f, 0.f});
	backend->BeginFrame({0.f, 0.f, 0.f, 1.f});
	text.Draw(layout, style, {0.f, 0.f, layout.size.x, layout.size.y});
	backend->EndFrame();
	EXPECT_EQ(text.CachedRuns(), 1u);
	// The same run again comes from the cache.
	text.Draw(layout, style, {0.f, 200.f, layout.size.x, layout.size.y});
	EXPECT_EQ(text.CachedRuns(), 1u);
}



// Every size of a font comes from one face resized per use; a size asked
// again measures as it did the first time, whatever was asked in between.
TEST_F(TextRendererTest, OneFacePerFontFileServesEverySize)
{
	ASSERT_TRUE(text.Fonts().Ready());
	std::map<int, float> widths;
	for(int size : {40, 12, 80, 27, 40, 80, 12}) {
		style.size = static_cast<float>(size);
		const float width = text.Layout("Roll the dice", style, {0.f, 0.f}).size.x;
		if(auto [it, added] = widths.emplace(size, width); !added) {
			EXPECT_FLOAT_EQ(width, it->second) << "at size " << size;
		}
	}
	EXPECT_NEAR(widths[80] / widths[40], 2.f, 0.1f);
	EXPECT_EQ(text.Fonts().OpenFaces(), 1u);
}



// The fallback font is opened only once a text needs a character the fonts
// asked for lack, and a language whose own font covers its texts never opens it.
TEST_F(TextRendererTest, FallbackFontOpensOnlyForCharactersItIsNeededFor)
{
	struct Case {
		std::vector<std::string> families;
		std::vector<std::string> texts;
		size_t faces;
		const char* why;
	};
	const Case cases[] = {
		{{"Noto Sans"}, {"Victory", "Побе́да", "Ελλάδα"}, 1u, "Latin, Cyrillic and Greek are in the main font"},
		{{"Noto Sans"}, {"Victory", "勝利"}, 2u, "kanji come from the fallback"},
		{{"Noto Sans CJK JP"}, {"勝利のためにサイコロを振る", "Victory 100%"}, 1u, "the Japanese font covers all"},
	};
	for(const Case& c : cases) {
		TextRenderer renderer(nullptr);
		TextStyle fonts = style;
		fonts.families = c.families;
		for(const std::string& line : c.texts)
			renderer.Layout(line, fonts, {0.f, 0.f});
		EXPECT_EQ(renderer.Fonts().OpenFaces(), c.faces) << c.why;
	}
}



// Rendered runs stay within their budget however many texts are drawn, and
// the ones drawn last are still there.
TEST(TextDrawing, RenderedRunsStayWithinTheirBudget)
{
	auto backend = CreateRenderBackend(false, "TextRendererTest");
	ASSERT_TRUE(backend);
	TextRenderer text(backend.get());
	TextStyle style;
	style.size = 120.f;
	size_t most = 0;
	backend->BeginFrame({0.f, 0.f, 0.f, 1.f});
	for(int i = 0; i < 400; ++i) {
		TextLayout layout = text.Layout("Reward number " + std::to_string(i), style, {0.f, 0.f});
		text.Draw(layout, style, {0.f, 0.f, layout.size.x, layout.size.y});
		most = std::max(most, text.CachedRunBytes());
	}
	EXPECT_LE(most, TextRenderer::runBudget);
	const size_t runs = text.CachedRuns();
	EXPECT_LT(runs, 400u);
	TextLayout last = text.Layout("Reward number 399", style, {0.f, 0.f});
	text.Draw(last, style, {0.f, 0.f, last.size.x, last.size.y});
	EXPECT_EQ(text.CachedRuns(), runs);
	backend->EndFrame();
}
