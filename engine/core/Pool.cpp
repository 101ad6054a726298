#include "engine/core/Pool.h"

#include <array>

namespace engine {

namespace {
	constexpr std::size_t Step = 16;
	constexpr std::size_t Classes = MaxPooled / Step;

#if defined(__SANITIZE_ADDRESS__)
	constexpr bool Pooling = false;
#elif defined(__has_feature)
	constexpr bool Pooling = !__has_feature(address_sanitizer);
#else
	constexpr bool Pooling = true;
#endif

	// A free block holds the next free block of its size.
	struct FreeBlock {
		FreeBlock* next;
	};
	std::array<FreeBlock*, Classes> freeBlocks{};

	std::size_t ClassOf(std::size_t size)
	{
		return size ? (size - 1) / Step : 0;
	}
}



void* PoolAllocate(std::size_t size)
{
	if(!Pooling || size > MaxPooled)
		return ::operator new(size);
	const std::size_t kind = ClassOf(size);
	if(FreeBlock* block = freeBlocks[kind])
	{
		freeBlocks[kind] = block->next;
		return block;
	}
	return ::operator new((kind + 1) * Step);
}



void PoolFree(void* block, std::size_t size) noexcept
{
	if(!block)
		return;
	if(!Pooling || size > MaxPooled)
	{
		::operator delete(block);
		return;
	}
	const std::size_t kind = ClassOf(size);
	auto* freed = static_cast<FreeBlock*>(block);
	freed->next = freeBlocks[kind];
	freeBlocks[kind] = freed;
}

} // namespace engine
