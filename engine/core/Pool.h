// Small blocks kept for reuse. The battle makes and drops the same few kinds
// of small objects (subscriptions, lasting effects, effect records) by the
// thousand every second; taking their memory from a free list of its size
// costs a few instructions where the general allocator walks its bins.
// Blocks up to MaxPooled bytes, in steps of 16, are pooled; larger ones go
// to the general allocator. Freed blocks stay with the pool for the next
// object of their size, so the pool holds at most what was alive at once.
//
// Meant for one thread, as the game is. In sanitizer builds every block
// comes from the general allocator, so that a use after free is still seen.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace engine {

constexpr std::size_t MaxPooled = 512;

// Taking a block and giving it back: a few instructions, inlined where the
// size is known.
inline void* PoolAllocate(std::size_t size);
inline void PoolFree(void* block, std::size_t size) noexcept;


// An allocator for std::allocate_shared and the containers.
template <class T>
struct PoolAllocator {
	using value_type = T;

	PoolAllocator() = default;
	template <class U>
	PoolAllocator(const PoolAllocator<U>&) noexcept {}

	T* allocate(std::size_t count);
	void deallocate(T* block, std::size_t count) noexcept;

	template <class U>
	bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};


// std::make_shared with the object and its count in one pooled block.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args);


namespace pool {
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
	// The free blocks of each size class.
	extern std::array<FreeBlock*, Classes> freeBlocks;

	constexpr std::size_t ClassOf(std::size_t size)
	{
		return size ? (size - 1) / Step : 0;
	}
}



inline void* PoolAllocate(std::size_t size)
{
	if(!pool::Pooling || size > MaxPooled)
		return ::operator new(size);
	const std::size_t kind = pool::ClassOf(size);
	if(pool::FreeBlock* block = pool::freeBlocks[kind])
	{
		pool::freeBlocks[kind] = block->next;
		return block;
	}
	return ::operator new((kind + 1) * pool::Step);
}



inline void PoolFree(void* block, std::size_t size) noexcept
{
	if(!block)
		return;
	if(!pool::Pooling || size > MaxPooled)
	{
		::operator delete(block);
		return;
	}
	const std::size_t kind = pool::ClassOf(size);
	auto* freed = static_cast<pool::FreeBlock*>(block);
	freed->next = pool::freeBlocks[kind];
	pool::freeBlocks[kind] = freed;
}



template <class T>
T* PoolAllocator<T>::allocate(std::size_t count)
{
	return static_cast<T*>(PoolAllocate(count * sizeof(T)));
}



template <class T>
void PoolAllocator<T>::deallocate(T* block, std::size_t count) noexcept
{
	PoolFree(block, count * sizeof(T));
}




template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args)
{
	return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace engine
