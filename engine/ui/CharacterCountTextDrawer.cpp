/*
 * Estimates the size of a text from character counts alone. Measure strips the colour tags, splits
 * the rest at newlines and wraps each paragraph greedily, keeping the widest line and the number
 * of lines as counts that become units only at the end. No state is held between calls, so a
 * result depends on the arguments alone.
 */
#include "engine/ui/CharacterCountTextDrawer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

Vec2 CharacterCountTextDrawer::Measure(const TextBlock& block, float fontSize, float maxWidth)
{
	const std::string plain = StripTags(block.text);
	const float advance = characterWidth * fontSize;
	// Characters that fit on one line; at least one, so a word never vanishes.
	const int perLine = block.wrap && maxWidth > 0.f ? std::max(1, static_cast<int>(maxWidth / advance)) : 0;
	int lines = 0;
	int widest = 0;
	size_t begin = 0;
	// The <= gives an empty text, or one that ends in a newline, a last empty line: "" measures
	// one line high.
	while(begin <= plain.size()) {
		size_t end = plain.find('\n', begin);
		if(end == std::string::npos)
			end = plain.size();
		const std::string_view paragraph(plain.data() + begin, end - begin);
		// Greedy wrapping between words; a word longer than a line is cut.
		int line = 0;
		size_t at = 0;
		while(at <= paragraph.size()) {
			size_t space = paragraph.find(' ', at);
			if(space == std::string_view::npos)
				space = paragraph.size();
			int word = CountCharacters(paragraph.substr(at, space - at));
			// The 1 is the space before the word: with perLine 10, "hello" and then "world" need
			// 11, so the second wraps.
			const int needed = line == 0 ? word : line + 1 + word;
			if(perLine == 0 || needed <= perLine)
				line = needed;
			else {
				if(line > 0) {
					widest = std::max(widest, line);
					++lines;
				}
				// A word of 25 at perLine 10 gives two full lines and leaves 5 to start the next.
				while(word > perLine) {
					widest = std::max(widest, perLine);
					++lines;
					word -= perLine;
				}
				line = word;
			}
			at = space + 1;
		}
		widest = std::max(widest, line);
		++lines;
		begin = end + 1;
	}
	return {static_cast<float>(widest) * advance, static_cast<float>(lines) * lineHeight * fontSize};
}



void CharacterCountTextDrawer::Draw(RenderBackend&, const TextBlock&, float, const RectF&)
{
}



std::string CharacterCountTextDrawer::StripTags(std::string_view text)
{
	std::string out;
	out.reserve(text.size());
	size_t at = 0;
	while(at < text.size()) {
		if(text[at] == '<') {
			const std::string_view rest = text.substr(at);
			const bool tag = rest.starts_with("<color=") || rest.starts_with("</color>");
			const size_t close = rest.find('>');
			// A tag that is never closed stays in the text, as does a '<' of another kind.
			if(tag && close != std::string_view::npos) {
				at += close + 1;
				continue;
			}
		}
		out += text[at++];
	}
	return out;
}



int CharacterCountTextDrawer::CountCharacters(std::string_view text)
{
	// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code
	// points.
	return static_cast<int>(std::count_if(text.begin(), text.end(),
		[](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace engine
