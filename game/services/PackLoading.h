// The content pack and its sounds, loaded on a thread of their own once
// asked, so that the program can show its logo first and load the pack while
// the logo waits. The pack is the same as a load in place gives, problems
// included.
#pragma once

#include "game/model/ContentLoader.h"
#include "game/services/SoundBank.h"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>

class PackLoading {
public:
	explicit PackLoading(std::filesystem::path contentFolder);
	// Waits for a load begun to end.
	~PackLoading();
	PackLoading(const PackLoading&) = delete;
	PackLoading& operator=(const PackLoading&) = delete;

	// Begin the load on its thread, unless it has begun.
	void Start();
	// Whether the load has begun, and whether it is over, without waiting.
	bool Started() const;
	bool Ready();
	// Waits for the load, beginning it if need be; true when the pack and its
	// sounds loaded without a problem.
	bool Wait();

	// After Wait: the pack (none with problems) and its problems, the sounds.
	const LoadResult& Content() const;
	const SoundBank* Sounds() const;

private:
	struct Loaded {
		LoadResult content;
		std::unique_ptr<SoundBank> sounds;
	};

	std::filesystem::path folder;
	std::future<Loaded> loading;
	std::optional<Loaded> loaded;
};
