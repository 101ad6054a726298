// Makes every sound of the game from the parameters in content/sounds/synth.json
// and writes them as OGG files next to it. The files are committed too, so the
// game runs without this tool; change the parameters, run it, and commit both.
//
// Each sound is a set of tracks, each track a string of notes played by one
// instrument. An instrument is an oscillator (sine, triangle, square, saw,
// noise or two-operator FM) with an envelope, optional pitch and filter
// envelopes, vibrato and detuned unison voices; instruments may be layered.
// A sound mixes its tracks through a small reverb and echo and is normalised
// to a peak. A looping song is rendered twice over and its second pass kept,
// so the tails of the last bar and the reverb run seamlessly into the first.
//
// Note strings: tokens separated by spaces. "C4", "F#3", "Bb2" are notes,
// "C3+E3+G3" a chord, "r" a rest, "x" a hit of the instrument's own pitch;
// ":0.5" gives the length in beats (kept for the following notes until
// changed), "@0.7" the velocity. "{ ... }*4" repeats a group; "|" is ignored.
#include "game/model/ContentLoader.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;
constexpr double twoPi = 2. * std::numbers::pi;

// A point of a piecewise-linear envelope: seconds into the note, value.
struct Point {
	double time = 0.;
	double value = 0.;
};

// Points must be in ascending time. Outside them the end values hold, and an empty list gives 0,
// which for pitch means no shift. With points (0, 12) and (0.1, 0), t = 0.025 is a quarter of the
// way and gives 9. Two points at the same time make a jump, without a division by zero.
double Evaluate(const std::vector<Point>& points, double t)
{
	if(points.empty())
		return 0.;
	if(t <= points.front().time)
		return points.front().value;
	for(size_t i = 1; i < points.size(); ++i)
		if(t < points[i].time) {
			const Point& a = points[i - 1];
			const Point& b = points[i];
			return a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time);
		}
	return points.back().value;
}



// Small, seedable and the same everywhere: the files must come out the same
// on every machine.
class Noise {
public:
	// Xorshift stays at zero forever once its state is zero; the + 1 gives seed 0 a usable state.
	explicit Noise(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
	double Next()
	{
		state ^= state << 13;
		state ^= state >> 7;
		state ^= state << 17;
		// The top 53 bits fill a double's mantissa exactly, giving [0, 1), then stretched to [-1,
		// 1).
		return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) * 2. - 1.;
	}

private:
	std::uint64_t state;
};



// The usual second-order filter (lowpass, highpass or bandpass).
class Biquad {
public:
	enum class Type { Lowpass, Highpass, Bandpass };

	// Replaces the coefficients but keeps the sample history, so the cutoff can move in the middle
	// of a note without restarting the filter. q must not be 0.
	void Set(Type type, double cutoff, double q, double rate)
	{
		// The design breaks down near half the sample rate, so the cutoff stops at 0.45 of it:
		// 19845 Hz at 44100.
		cutoff = std::clamp(cutoff, 20., rate * 0.45);
		double w = twoPi * cutoff / rate;
		double alpha = std::sin(w) / (2. * q);
		double c = std::cos(w);
		double a0 = 1. + alpha;
		switch(type) {
			case Type::Lowpass:
				b0 = (1. - c) / 2.; b1 = 1. - c; b2 = (1. - c) / 2.;
				break;
			case Type::Highpass:
				b0 = (1. + c) / 2.; b1 = -(1. + c); b2 = (1. + c) / 2.;
				break;
			case Type::Bandpass:
				b0 = alpha; b1 = 0.; b2 = -alpha;
				break;
		}
		a1 = -2. * c;
		a2 = 1. - alpha;
		// Dividing by a0 here spares Process a division on each sample.
		b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
	}

	// The output needs the two previous inputs and outputs, so the histories shift after y is
	// computed. Call it once per sample, in order, with one Biquad per signal.
	double Process(double x)
	{
		double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
		x2 = x1; x1 = x;
		y2 = y1; y1 = y;
		return y;
	}

private:
	// Until Set is called these values pass the input through unchanged.
	double b0 = 1., b1 = 0., b2 = 0., a1 = 0., a2 = 0.;
	double x1 = 0., x2 = 0., y1 = 0., y2 = 0.;
};



enum class Wave { Sine, Triangle, Square, Saw, Noise, Fm };

// The defaults are also those of the parameter file, since ReadInstrument falls back to them.
// Times are in seconds.
struct Instrument {
	Wave wave = Wave::Sine;
	// Share of the cycle a square wave spends high.
	double pulseWidth = 0.5;
	// FM: modulator at ratio times the note, its depth decaying from index
	// towards index * indexSustain.
	double fmRatio = 2.;
	double fmIndex = 1.;
	// Time constant: after this long, 37% of the way down to the sustained depth is still left.
	double fmDecay = 0.3;
	double fmSustain = 0.2;
	int unison = 1;
	// Cents by which the outermost unison voices lie below and above the note; a single voice
	// ignores it.
	double detune = 0.;
	// How far the outermost voices are panned to either side of the track's own pan.
	double spread = 0.;
	double attack = 0.005;
	// The fall is exponential; after this long less than 1% of the gap to sustain remains.
	double decay = 0.2;
	double sustain = 0.6;
	double release = 0.2;
	// Semitones above the note over the note's time.
	std::vector<Point> pitch;
	double vibratoRate = 0.;
	// In cents: 100 swings a semitone each way.
	double vibratoDepth = 0.;
	double vibratoDelay = 0.;
	std::optional<Biquad::Type> filter;
	double cutoff = 2000.;
	double q = 0.707;
	// Cutoff in Hz over the note's time, instead of cutoff.
	std::vector<Point> cutoffEnvelope;
	// Cutoff follows the note: cutoff * (note / C4) ^ keyTrack.
	double keyTrack = 0.;
	double gain = 1.;
	// Above 0 it replaces the pitch of the note, as for drums.
	double fixedFrequency = 0.;
	// Names of other instruments to play together. When set, gain is the one other field that
	// counts.
	std::vector<std::string> layers;
};

// ParseNotes fills start and length in beats; Render turns them into seconds. A frequency of 0
// marks an "x" hit, whose pitch RenderNote chooses.
struct Note {
	double start = 0.;
	double length = 0.;
	double frequency = 0.;
	double velocity = 1.;
};

struct Track {
	std::string instrument;
	std::vector<Note> notes;
	double volume = 1.;
	double pan = 0.;
	// Share of a note's length for which it is held before its release; above 1 it overlaps the
	// next note.
	double legato = 0.9;
	double reverbSend = 1.;
	double echoSend = 1.;
	// Where the note string ends, trailing rests included, so a closing rest lengthens a loop.
	double endBeat = 0.;
};

struct Reverb {
	double mix = 0.;
	double room = 0.75;
	double damp = 0.4;
};

struct Echo {
	double time = 0.;
	double feedback = 0.3;
	double mix = 0.;
};

struct SoundDesign {
	std::string name;
	std::string file;
	// Beats per minute; at the default of 60 a beat is a second, so effects can be written in
	// seconds.
	double tempo = 60.;
	bool loop = false;
	// In beats; 0 takes the longest track. It sets the loop length, while a sound that does not
	// loop ends where its tail fades.
	double length = 0.;
	double peak = 0.9;
	double quality = 0.5;
	Reverb reverb;
	Echo echo;
	std::vector<Track> tracks;
};



// Expects an array of pairs such as [[0, 12], [0.1, 0]]; a pair with fewer than two entries
// throws.
std::vector<Point> ReadPoints(const json& value)
{
	std::vector<Point> points;
	for(const auto& pair : value)
		points.push_back({pair.at(0).get<double>(), pair.at(1).get<double>()});
	return points;
}



Instrument ReadInstrument(const json& j)
{
	// Looked up with at(), so a misspelt wave or filter stops the run instead of falling back to a
	// default.
	static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
		{"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw},
		{"noise", Wave::Noise}, {"fm", Wave::Fm}};
	static const std::map<std::string, Biquad::Type> filters = {{"lowpass", Biquad::Type::Lowpass},
		{"highpass", Biquad::Type::Highpass}, {"bandpass", Biquad::Type::Bandpass}};
	Instrument in;
	// A layered instrument is finished here: envelope, filter and the other settings come from its
	// layers, and such keys beside "layers" are ignored.
	if(j.contains("layers")) {
		in.layers = j["layers"].get<std::vector<std::string>>();
		in.gain = j.value("gain", 1.);
		return in;
	}
	in.wave = waves.at(j.value("wave", "sine"));
	in.pulseWidth = j.value("pulseWidth", in.pulseWidth);
	in.fmRatio = j.value("fmRatio", in.fmRatio);
	in.fmIndex = j.value("fmIndex", in.fmIndex);
	in.fmDecay = j.value("fmDecay", in.fmDecay);
	in.fmSustain = j.value("fmSustain", in.fmSustain);
	// RenderNote divides by the square root of the voice count, so it must be at least 1.
	in.unison = std::max(1, j.value("unison", in.unison));
	in.detune = j.value("detune", in.detune);
	in.spread = j.value("spread", in.spread);
	in.attack = j.value("attack", in.attack);
	in.decay = j.value("decay", in.decay);
	in.sustain = j.value("sustain", in.sustain);
	in.release = j.value("release", in.release);
	if(j.contains("pitch"))
		in.pitch = ReadPoints(j["pitch"]);
	in.vibratoRate = j.value("vibratoRate", in.vibratoRate);
	in.vibratoDepth = j.value("vibratoDepth", in.vibratoDepth);
	in.vibratoDelay = j.value("vibratoDelay", in.vibratoDelay);
	if(j.contains("filter"))
		in.filter = filters.at(j["filter"].get<std::string>());
	in.cutoff = j.value("cutoff", in.cutoff);
	in.q = j.value("q", in.q);
	if(j.contains("cutoffEnvelope"))
		in.cutoffEnvelope = ReadPoints(j["cutoffEnvelope"]);
	in.keyTrack = j.value("keyTrack", in.keyTrack);
	in.gain = j.value("gain", in.gain);
	in.fixedFrequency = j.value("fixedFrequency", in.fixedFrequency);
	return in;
}



// Equal temperament from A4 = 440 Hz, using MIDI numbers. A4 is (4 + 1) * 12 + 9 = 69 and gives
// 440; C4 is 60 and gives about 261.63. The octave changes at C, so Cb4 is 59, the same pitch as
// B3.
double NoteFrequency(const std::string& name)
{
	static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7},
		{'A', 9}, {'B', 11}};
	if(name.empty() || !steps.count(name[0]))
		throw std::runtime_error("bad note \"" + name + "\"");
	int semitone = steps.at(name[0]);
	size_t i = 1;
	if(i < name.size() && name[i] == '#')
		++semitone, ++i;
	else if(i < name.size() && name[i] == 'b')
		--semitone, ++i;
	std::string octaveText = name.substr(i);
	if(octaveText.empty() || octaveText.find_first_not_of("-0123456789") != std::string::npos)
		throw std::runtime_error("bad note \"" + name + "\"");
	int octave = std::stoi(octaveText);
	int midi = (octave + 1) * 12 + semitone;
	return 440. * std::pow(2., (midi - 69) / 12.);
}



// Split into tokens and unfold "{ ... }*N" groups.
std::vector<std::string> Expand(const std::string& text)
{
	// Spaces around the braces let "{C4 D4}*2" split into "{", "C4", "D4", "}" and "*2".
	std::string spaced;
	for(char c : text) {
		if(c == '{' || c == '}') {
			spaced += ' ';
			spaced += c;
			spaced += ' ';
		}
		else
			spaced += c;
	}
	std::vector<std::string> tokens;
	size_t pos = 0;
	while(pos < spaced.size()) {
		size_t start = spaced.find_first_not_of(" \t\n", pos);
		if(start == std::string::npos)
			break;
		size_t end = spaced.find_first_of(" \t\n", start);
		if(end == std::string::npos)
			end = spaced.size();
		tokens.push_back(spaced.substr(start, end - start));
		pos = end;
	}

	// Groups from the innermost out: each "{" is matched with its "}".
	std::vector<std::vector<std::string>> stack(1);
	// The bottom entry of the stack collects tokens outside groups, and each "{" opens a new entry
	// above it. A "}" appends its entry, repeated, to the one below, so "{ C4 { D4 }*2 }*2"
	// becomes C4 D4 D4 C4 D4 D4.
	for(size_t i = 0; i < tokens.size(); ++i) {
		const std::string& token = tokens[i];
		if(token == "{")
			stack.emplace_back();
		else if(token == "}") {
			if(stack.size() < 2)
				throw std::runtime_error("unmatched }");
			// Without a "*N" after it a group is played once; a count of 0 drops it. The count
			// token is consumed here so that it is not read as a note.
			int count = 1;
			if(i + 1 < tokens.size() && tokens[i + 1].size() > 1 && tokens[i + 1][0] == '*')
				count = std::stoi(tokens[++i].substr(1));
			// The group is moved out before the pop, which would destroy it.
			auto group = std::move(stack.back());
			stack.pop_back();
			for(int n = 0; n < count; ++n)
				stack.back().insert(stack.back().end(), group.begin(), group.end());
		}
		else if(token != "|")
			stack.back().push_back(token);
	}
	if(stack.size() != 1)
		throw std::runtime_error("unmatched {");
	return stack.front();
}



// A number that must make up the whole text.
double ParseNumber(const std::string& text, const std::string& token)
{
	// std::stod stops quietly at the first character it cannot read. For "0.5x" it uses 3 of 4
	// characters, and the comparison below refuses the text.
	size_t used = 0;
	double value = 0.;
	try {
		value = std::stod(text, &used);
	}
	catch(const std::exception&) {
		// npos cannot equal the size of a string, so a failed conversion ends in the same error as
		// a partial one.
		used = std::string::npos;
	}
	if(used != text.size() || !std::isfinite(value) || value < 0.)
		throw std::runtime_error("bad number in \"" + token + "\"");
	return value;
}



// Notes in beats.
std::vector<Note> ParseNotes(const std::string& text, double& endBeat)
{
	std::vector<Note> notes;
	double beat = 0.;
	double length = 1.;
	for(const std::string& token : Expand(text)) {
		std::string pitch = token;
		double velocity = 1.;
		if(size_t at = pitch.find('@'); at != std::string::npos) {
			velocity = ParseNumber(pitch.substr(at + 1), token);
			pitch = pitch.substr(0, at);
		}
		if(size_t colon = pitch.find(':'); colon != std::string::npos) {
			length = ParseNumber(pitch.substr(colon + 1), token);
			pitch = pitch.substr(0, colon);
		}
		// A rest adds no note but still sets the length and moves the beat on.
		if(pitch != "r") {
			size_t from = 0;
			// The notes of a chord share start, length and velocity. A trailing "+" leaves an
			// empty name, hence <= here, and NoteFrequency rejects it.
			while(from <= pitch.size()) {
				size_t plus = pitch.find('+', from);
				std::string one = pitch.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
				notes.push_back({beat, length, one == "x" ? 0. : NoteFrequency(one), velocity});
				if(plus == std::string::npos)
					break;
				from = plus + 1;
			}
		}
		beat += length;
	}
	endBeat = beat;
	return notes;
}



SoundDesign ReadSound(const json& j)
{
	SoundDesign s;
	s.name = j.at("name").get<std::string>();
	s.file = j.value("file", s.name + ".ogg");
	s.tempo = j.value("tempo", s.tempo);
	s.loop = j.value("loop", s.loop);
	s.length = j.value("length", 0.);
	s.peak = j.value("peak", s.peak);
	s.quality = j.value("quality", s.quality);
	// An empty reverb or echo object switches the effect on, since its mix defaults to 0.2 here;
	// without the object the mix stays 0 and AddEffects skips it.
	if(j.contains("reverb")) {
		const json& r = j["reverb"];
		s.reverb = {r.value("mix", 0.2), r.value("room", 0.75), r.value("damp", 0.4)};
	}
	if(j.contains("echo")) {
		const json& e = j["echo"];
		s.echo = {e.value("time", 0.25), e.value("feedback", 0.3), e.value("mix", 0.2)};
	}
	for(const json& t : j.at("tracks")) {
		Track track;
		track.instrument = t.at("instrument").get<std::string>();
		track.notes = ParseNotes(t.at("notes").get<std::string>(), track.endBeat);
		track.volume = t.value("volume", track.volume);
		track.pan = t.value("pan", track.pan);
		track.legato = t.value("legato", track.legato);
		track.reverbSend = t.value("reverb", track.reverbSend);
		track.echoSend = t.value("echo", track.echoSend);
		s.tracks.push_back(std::move(track));
	}
	return s;
}



class Synth {
public:
	Synth(int rate, std::map<std::string, Instrument> instruments)
		: rate(rate), instruments(std::move(instruments)) {}

	// Interleaved stereo.
	std::vector<float> Render(const SoundDesign& design) const;

private:
	// Add one note (already in seconds) into the dry and send buffers.
	void RenderNote(const Instrument& in, const Note& note, double gate, double volume, double pan,
		std::uint64_t seed, std::vector<double>& out) const;
	void AddEffects(const SoundDesign& design, std::vector<double>& dry, const std::vector<double>& reverbIn,
		const std::vector<double>& echoIn) const;

private:
	int rate;
	std::map<std::string, Instrument> instruments;
};



// Level of a note at t seconds when it is released at gate. It rises linearly to 1, falls towards
// sustain, and fades after the gate from the level reached there, so a note shorter than its
// attack does not jump. With attack 0.005, decay 0.2 and sustain 0.6, a gate at 0.1 releases from
// about 0.64.
double Envelope(const Instrument& in, double t, double gate)
{
	auto held = [&](double time) {
		// With an attack of 0 this is false from the first sample, which also avoids dividing by
		// it.
		if(time < in.attack)
			return time / in.attack;
		if(in.decay <= 0.)
			return in.sustain;
		return in.sustain + (1. - in.sustain) * std::exp(-(time - in.attack) * 5. / in.decay);
	};
	if(t < gate)
		return held(t);
	double after = t - gate;
	if(in.release <= 0. || after >= in.release)
		return 0.;
	// The exponential alone would still be at about 2% when the release ends; the linear factor
	// brings it to exactly 0, so there is no click.
	return held(gate) * std::exp(-after * 4. / in.release) * (1. - after / in.release);
}



// Rounds off a jump in a wave to reduce aliasing. It is non-zero just within one step of the wrap:
// rising from 0 to 1 before it, and from -1 back to 0 after it. Added for an upward jump of 2 and
// subtracted for a downward one, it makes the wave pass through 0. phase must lie in [0, 1).
double PolyBlep(double phase, double step)
{
	if(phase < step) {
		double t = phase / step;
		return t + t - t * t - 1.;
	}
	if(phase > 1. - step) {
		double t = (phase - 1.) / step;
		return t * t + t + t + 1.;
	}
	return 0.;
}



void Synth::RenderNote(const Instrument& in, const Note& note, double gate, double volume, double pan,
	std::uint64_t seed, std::vector<double>& out) const
{
	// Each layer gets the same note and gate but its own seed, so two noise layers differ. Gains
	// multiply on the way down, and the recursion ends at an instrument without layers.
	if(!in.layers.empty()) {
		for(size_t i = 0; i < in.layers.size(); ++i)
			RenderNote(instruments.at(in.layers[i]), note, gate, volume * in.gain, pan, seed * 31 + i, out);
		return;
	}
	// The instrument's own pitch wins over the note's; an "x" on an instrument without one sounds
	// at C4.
	double base = in.fixedFrequency > 0. ? in.fixedFrequency : note.frequency;
	if(base <= 0.)
		base = 261.63;
	size_t first = static_cast<size_t>(std::llround(note.start * rate));
	// Covers the held part and the whole release. The buffer grows when needed and samples are
	// added to it, so layers of different lengths can share it.
	size_t count = static_cast<size_t>(std::ceil((gate + std::max(in.release, 0.)) * rate)) + 1;
	if(2 * (first + count) > out.size())
		out.resize(2 * (first + count), 0.);

	Noise noise(seed);
	// Detuning does nothing to noise, so one voice is enough.
	int voices = in.wave == Wave::Noise ? 1 : in.unison;
	// Voices with unrelated phases add up in power, not amplitude. Dividing by the root keeps the
	// loudness about the same: four voices play at half level each.
	double level = volume * note.velocity * in.gain / std::sqrt(static_cast<double>(voices));
	for(int v = 0; v < voices; ++v) {
		// Spreads the voices evenly from -1 to 1: three get -1, 0 and 1. A lone voice gets 0 and
		// stays in tune and in place.
		double offset = voices > 1 ? 2. * v / (voices - 1) - 1. : 0.;
		double detune = std::pow(2., in.detune * offset / 1200.);
		double voicePan = std::clamp(pan + in.spread * offset, -1., 1.);
		// Equal-power panning: the squares of left and right add up to 1. The centre gives 0.707
		// to both, and -1 gives everything to the left.
		double left = std::cos((voicePan + 1.) * std::numbers::pi / 4.);
		double right = std::sin((voicePan + 1.) * std::numbers::pi / 4.);
		// Random phases keep unison voices from starting in step as one loud peak. They come from
		// the seed, so they repeat on each run.
		double phase = voices > 1 ? (noise.Next() + 1.) / 2. : 0.;
		double modPhase = 0.;
		Biquad filter;
		// With keyTrack 1 a note an octave above C4 doubles the cutoff; with 0 the factor is 1.
		// Pitch envelopes and vibrato do not move it.
		double keyScale = std::pow(base / 261.63, in.keyTrack);
		for(size_t i = 0; i < count; ++i) {
			double t = static_cast<double>(i) / rate;
			double amp = Envelope(in, t, gate);
			// The level is also 0 on the first sample of an attack, so the loop may stop only
			// after the gate.
			if(amp <= 0. && t > gate)
				break;
			double semis = Evaluate(in.pitch, t);
			if(in.vibratoDepth > 0. && t > in.vibratoDelay)
				semis += in.vibratoDepth / 100. * std::sin(twoPi * in.vibratoRate * (t - in.vibratoDelay));
			double freq = base * detune * std::pow(2., semis / 12.);
			double step = freq / rate;
			double x = 0.;
			switch(in.wave) {
				case Wave::Sine:
					x = std::sin(twoPi * phase);
					break;
				case Wave::Triangle:
					x = 4. * std::abs(phase - 0.5) - 1.;
					break;
				case Wave::Square:
					x = phase < in.pulseWidth ? 1. : -1.;
					// The wave jumps up at phase 0 and down at pulseWidth. The second call shifts
					// the phase so that the downward jump falls on its wrap.
					x += PolyBlep(phase, step);
					x -= PolyBlep(std::fmod(phase + 1. - in.pulseWidth, 1.), step);
					// A narrow pulse sits off centre; keep it on zero.
					x -= 2. * in.pulseWidth - 1.;
					break;
				case Wave::Saw:
					x = 2. * phase - 1. - PolyBlep(phase, step);
					break;
				case Wave::Noise:
					x = noise.Next();
					break;
				case Wave::Fm: {
					// With index 1, sustain 0.2 and decay 0.3 the depth is 1 at the start and
					// about 0.49 after 0.3 s, so the tone begins bright and mellows.
					double index = in.fmIndex * (in.fmSustain + (1. - in.fmSustain)
						* std::exp(-t / std::max(in.fmDecay, 1e-4)));
					x = std::sin(twoPi * phase + index * std::sin(twoPi * modPhase));
					modPhase += step * in.fmRatio;
					modPhase -= std::floor(modPhase);
					break;
				}
			}
			phase += step;
			// floor also wraps correctly when a step is longer than a whole cycle.
			phase -= std::floor(phase);
			if(in.filter) {
				// New coefficients cost a sine and a cosine, so they are updated every 16 samples,
				// about 0.36 ms at 44100. Sample 0 is included, so the filter is set before its
				// first use.
				if(i % 16 == 0) {
					double cutoff = in.cutoffEnvelope.empty() ? in.cutoff : Evaluate(in.cutoffEnvelope, t);
					filter.Set(*in.filter, cutoff * keyScale, in.q, rate);
				}
				x = filter.Process(x);
			}
			double y = x * amp * level;
			out[2 * (first + i)] += y * left;
			out[2 * (first + i) + 1] += y * right;
		}
	}
}



// A small stereo room (parallel combs into series allpasses) and a
// ping-pong echo: enough air that the sounds do not feel pasted on.
void Synth::AddEffects(const SoundDesign& design, std::vector<double>& dry,
	const std::vector<double>& reverbIn, const std::vector<double>& echoIn) const
{
	// The send buffers must be as long as dry; Render resizes the three together. Both effects
	// read the sends and add to dry, so the echo is not reverberated nor the reverb echoed.
	size_t frames = dry.size() / 2;
	// The delay lengths below are in samples at 44100 Hz; scaling keeps their times the same at
	// other rates.
	double scale = rate / 44100.;
	if(design.reverb.mix > 0.) {
		static const std::array<int, 8> combTunings = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
		static const std::array<int, 4> allpassTunings = {556, 441, 341, 225};
		for(int channel = 0; channel < 2; ++channel) {
			// Slightly longer delays on the right make the two sides differ, which gives width
			// although both receive the same mono input.
			int stereo = channel ? 23 : 0;
			std::vector<std::vector<double>> combs;
			std::vector<double> combFilter(combTunings.size(), 0.);
			std::vector<size_t> combPos(combTunings.size(), 0);
			for(int tuning : combTunings)
				combs.emplace_back(static_cast<size_t>((tuning + stereo) * scale), 0.);
			std::vector<std::vector<double>> allpasses;
			std::vector<size_t> allpassPos(allpassTunings.size(), 0);
			for(int tuning : allpassTunings)
				allpasses.emplace_back(static_cast<size_t>((tuning + stereo) * scale), 0.);
			// A room of 0 to 1 maps to 0.7 to 0.98, and the default 0.75 to 0.91. It has to stay
			// below 1 or the combs would never die away.
			double feedback = 0.7 + 0.28 * design.reverb.room;
			double damp = design.reverb.damp;
			for(size_t i = 0; i < frames; ++i) {
				// Scaled well down because eight combs, each building up its own echoes, are
				// summed.
				double input = (reverbIn[2 * i] + reverbIn[2 * i + 1]) * 0.015;
				double sum = 0.;
				for(size_t c = 0; c < combs.size(); ++c) {
					double out = combs[c][combPos[c]];
					// A one-pole lowpass inside the feedback loop: high frequencies fade faster
					// than low ones, as in a real room. A damp of 0 turns it off.
					combFilter[c] = out * (1. - damp) + combFilter[c] * damp;
					combs[c][combPos[c]] = input + combFilter[c] * feedback;
					combPos[c] = (combPos[c] + 1) % combs[c].size();
					sum += out;
				}
				for(size_t a = 0; a < allpasses.size(); ++a) {
					double buffered = allpasses[a][allpassPos[a]];
					// The line must take the incoming sum before the next statement replaces it
					// with this stage's output, which then feeds the next allpass.
					allpasses[a][allpassPos[a]] = sum + buffered * 0.5;
					sum = buffered - sum;
					allpassPos[a] = (allpassPos[a] + 1) % allpasses[a].size();
				}
				dry[2 * i + channel] += sum * design.reverb.mix;
			}
		}
	}
	if(design.echo.mix > 0. && design.echo.time > 0.) {
		// At least one sample, since the position is taken modulo the delay.
		size_t delay = std::max<size_t>(1, static_cast<size_t>(design.echo.time * rate));
		std::vector<double> left(delay, 0.), right(delay, 0.);
		size_t pos = 0;
		for(size_t i = 0; i < frames; ++i) {
			// Both sides are read before either is written, because each write uses the other
			// side's old value.
			double l = left[pos];
			double r = right[pos];
			double mono = (echoIn[2 * i] + echoIn[2 * i + 1]) * 0.5;
			// Ping-pong: each repeat crosses to the other side.
			left[pos] = mono + r * design.echo.feedback;
			// New sound enters on the left alone. A hit is heard there after one delay at full
			// send, on the right after two, times feedback, and on the left again after three,
			// times feedback squared.
			right[pos] = l * design.echo.feedback;
			pos = (pos + 1) % delay;
			dry[2 * i] += l * design.echo.mix;
			dry[2 * i + 1] += r * design.echo.mix;
		}
	}
}



std::vector<float> Synth::Render(const SoundDesign& design) const
{
	double secondsPerBeat = 60. / design.tempo;
	double lengthBeats = design.length;
	if(lengthBeats <= 0.)
		for(const Track& track : design.tracks)
			lengthBeats = std::max(lengthBeats, track.endBeat);
	// Where the second pass of a loop starts, and how much of it is kept.
	double loopSeconds = lengthBeats * secondsPerBeat;
	int passes = design.loop ? 2 : 1;

	std::vector<double> dry, reverbIn, echoIn;
	// The noise depends on the sound's name and the track and note numbers, so renaming a sound or
	// reordering its tracks changes the result slightly. The pass is left out on purpose: both
	// passes must be identical for the end of a loop to match its start.
	std::uint64_t seed = 1;
	for(const char c : design.name)
		seed = seed * 131 + static_cast<unsigned char>(c);
	for(int pass = 0; pass < passes; ++pass)
		for(size_t t = 0; t < design.tracks.size(); ++t) {
			const Track& track = design.tracks[t];
			auto it = instruments.find(track.instrument);
			if(it == instruments.end())
				throw std::runtime_error(design.name + ": no instrument \"" + track.instrument + "\"");
			for(size_t n = 0; n < track.notes.size(); ++n) {
				Note note = track.notes[n];
				note.start = note.start * secondsPerBeat + pass * loopSeconds;
				// At tempo 120 a one-beat note with legato 0.9 is held for 0.45 s; its release
				// follows on top of that.
				double gate = note.length * secondsPerBeat * track.legato;
				std::vector<double> one;
				// Render into a scratch buffer so sends can take their share.
				RenderNote(it->second, {0., note.length, note.frequency, note.velocity}, gate,
					track.volume, track.pan, seed + t * 7919 + n * 104729, one);
				// The scratch buffer starts at the note, so its samples are shifted by 2 * first:
				// two values per frame.
				size_t first = static_cast<size_t>(std::llround(note.start * rate));
				size_t needed = 2 * first + one.size();
				for(auto* buffer : {&dry, &reverbIn, &echoIn})
					if(buffer->size() < needed)
						buffer->resize(needed, 0.);
				for(size_t i = 0; i < one.size(); ++i) {
					dry[2 * first + i] += one[i];
					reverbIn[2 * first + i] += one[i] * track.reverbSend;
					echoIn[2 * first + i] += one[i] * track.echoSend;
				}
			}
		}

	// Room for the tails to ring out.
	size_t tail = static_cast<size_t>(rate * 2.5);
	size_t total = dry.size() / 2 + tail;
	for(auto* buffer : {&dry, &reverbIn, &echoIn})
		buffer->resize(2 * total, 0.);
	AddEffects(design, dry, reverbIn, echoIn);

	// Pitch sweeps and envelopes leave a slow drift; a gentle highpass at
	// 15 Hz keeps the mix centred without touching anything audible.
	{
		// About 0.9979 at 44100; the closer to 1, the lower the cutoff. Each channel keeps its own
		// history, hence the stride of 2.
		double r = 1. - twoPi * 15. / rate;
		for(int channel = 0; channel < 2; ++channel) {
			double previousIn = 0.;
			double previousOut = 0.;
			for(size_t i = channel; i < dry.size(); i += 2) {
				double out = dry[i] - previousIn + r * previousOut;
				previousIn = dry[i];
				previousOut = out;
				dry[i] = out;
			}
		}
	}

	std::vector<double> kept;
	if(design.loop) {
		// Frames loopFrames to 2 * loopFrames, doubled below for the two channels. A loop gets
		// neither the tail cut nor the fade, which would break the seam.
		size_t loopFrames = static_cast<size_t>(std::llround(loopSeconds * rate));
		// The second pass already carries the first pass's tails at its start,
		// just as the loop will when it comes round.
		kept.assign(dry.begin() + 2 * loopFrames, dry.begin() + 4 * loopFrames);
	}
	else {
		// Cut the tail where it falls 60 dB below the peak.
		double loudest = 0.;
		for(double x : dry)
			loudest = std::max(loudest, std::abs(x));
		// A factor of 1000 in amplitude is 60 dB.
		double floor = loudest * 1e-3;
		size_t end = dry.size();
		// Steps back by whole frames and needs both channels to be quiet, so left and right stay
		// aligned. At least one frame is left even in silence.
		while(end > 2 && std::abs(dry[end - 1]) < floor && std::abs(dry[end - 2]) < floor)
			end -= 2;
		kept.assign(dry.begin(), dry.begin() + end);
		// A short fade so a cut tail never clicks.
		size_t fade = std::min(kept.size() / 2, static_cast<size_t>(rate * 0.01));
		for(size_t i = 0; i < fade; ++i) {
			// i counts back from the end: the last frame gets 0 and earlier ones more, over 10 ms
			// or the whole sound if it is shorter.
			double g = static_cast<double>(i) / fade;
			kept[kept.size() - 2 * (i + 1)] *= g;
			kept[kept.size() - 2 * (i + 1) + 1] *= g;
		}
	}

	// One peak for both channels keeps the stereo balance. In a silent sound it stays 0, and the
	// gain is then 0 instead of a division by zero.
	double peak = 0.;
	for(double x : kept)
		peak = std::max(peak, std::abs(x));
	// A peak of 0 leaves the level as mixed (for comparing tracks).
	double gain = design.peak <= 0. ? 1. : peak > 0. ? design.peak / peak : 0.;
	std::vector<float> samples(kept.size());
	for(size_t i = 0; i < kept.size(); ++i)
		samples[i] = static_cast<float>(kept[i] * gain);
	return samples;
}



// The encoder gives every stream a random serial number. A fixed one per file
// makes the output the same on every run, so sounds whose parameters did not
// change do not show up as changed files.
void FixOggSerial(const std::filesystem::path& path, std::uint32_t serial)
{
	std::ifstream in(path, std::ios::binary);
	std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	in.close();
	// The checksum Ogg prescribes: highest bit first, starting at 0 and without a final inversion,
	// so the common zlib CRC-32 would not match.
	auto crc = [](const unsigned char* data, size_t size) {
		std::uint32_t value = 0;
		for(size_t i = 0; i < size; ++i) {
			value ^= static_cast<std::uint32_t>(data[i]) << 24;
			for(int bit = 0; bit < 8; ++bit)
				value = value & 0x80000000u ? (value << 1) ^ 0x04c11db7u : value << 1;
		}
		return value;
	};
	size_t pos = 0;
	// Walks the file page by page. A page has a 27-byte header whose last byte counts the
	// segments, a table of their sizes, then the data: segments of 255 and 10 bytes make 27 + 2 +
	// 265 = 294. A page that runs past the end stops the walk and is left as it was.
	while(pos + 27 <= bytes.size() && std::equal(bytes.begin() + pos, bytes.begin() + pos + 4, "OggS")) {
		size_t segments = bytes[pos + 26];
		if(pos + 27 + segments > bytes.size())
			break;
		size_t size = 27 + segments;
		for(size_t i = 0; i < segments; ++i)
			size += bytes[pos + 27 + i];
		if(pos + size > bytes.size())
			break;
		// The checksum covers the new serial and is computed with its own four bytes at 0, so both
		// are written before crc runs. Both fields are little-endian.
		for(int i = 0; i < 4; ++i) {
			bytes[pos + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
			bytes[pos + 22 + i] = 0;
		}
		std::uint32_t sum = crc(bytes.data() + pos, size);
		for(int i = 0; i < 4; ++i)
			bytes[pos + 22 + i] = static_cast<unsigned char>(sum >> (8 * i));
		pos += size;
	}
	std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
		static_cast<std::streamsize>(bytes.size()));
}



void Write(const std::filesystem::path& path, const std::vector<float>& samples, int rate, double quality)
{
	SF_INFO info{};
	info.channels = 2;
	info.samplerate = rate;
	bool ogg = path.extension() == ".ogg";
	// Any extension other than ".ogg" gives 16-bit WAV, which needs no serial and ignores quality.
	info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
	SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
	if(!file)
		throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
	// Must come before the first samples are written, as the encoder is set up by then.
	if(ogg)
		sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
	// Counts frames, not single values, hence the half.
	sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
	// Closing writes out the last pages; FixOggSerial reads the file back and needs it complete.
	sf_close(file);
	if(ogg) {
		// An FNV-1a hash of the file name without its folder, so writing to another --out gives
		// the same bytes.
		std::uint32_t serial = 2166136261u;
		for(char c : path.filename().string())
			serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
		FixOggSerial(path, serial);
	}
}

} // namespace



int main(int argc, char** argv)
{
	CLI::App cli{"Make the game's sounds from their parameters."};
	std::string config = (ContentLoader::DefaultFolder() / "sounds/synth.json").string();
	std::string outDir;
	std::vector<std::string> only;
	cli.add_option("--config", config, "parameter file");
	cli.add_option("--out", outDir, "folder for the sounds (default: next to the parameters)");
	cli.add_option("--only", only, "make only the sounds of these names");
	CLI11_PARSE(cli, argc, argv);

	try {
		std::ifstream in(config);
		if(!in)
			throw std::runtime_error("cannot read " + config);
		json root = json::parse(in);
		int rate = root.value("sampleRate", 44100);
		std::map<std::string, Instrument> instruments;
		for(const auto& [name, value] : root.at("instruments").items())
			instruments.emplace(name, ReadInstrument(value));
		Synth synth(rate, std::move(instruments));
		std::filesystem::path out = outDir.empty() ? std::filesystem::path(config).parent_path()
			: std::filesystem::path(outDir);
		std::filesystem::create_directories(out);
		for(const json& value : root.at("sounds")) {
			// The design is read before its name is checked against --only, so an error in a sound
			// that was not asked for still stops the run.
			SoundDesign design = ReadSound(value);
			if(!only.empty() && std::find(only.begin(), only.end(), design.name) == only.end())
				continue;
			std::vector<float> samples = synth.Render(design);
			Write(out / design.file, samples, rate, design.quality);
			std::printf("%-16s %6.2f s  %s\n", design.name.c_str(),
				static_cast<double>(samples.size() / 2) / rate, (out / design.file).string().c_str());
		}
	}
	catch(const std::exception& error) {
		// The first error ends the run; sounds written before it stay on disk.
		std::fprintf(stderr, "synth: %s\n", error.what());
		return 1;
	}
	return 0;
}
