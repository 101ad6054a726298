// Timed sequences are C++20 coroutines returning Task. A Task does nothing
// until it is either started as a sequence on a behaviour (Behaviour::
// StartSequence) or awaited by another Task, which then waits for it to end:
//
//     Task<> Popup::Close()
//     {
//         co_await WaitRealtime(0.05f);
//         co_await Fade(0.2f);        // a nested Task
//         object->SetActive(false);
//     }
//
// The awaitables (Wait, WaitRealtime, NextFrame, EndOfFrame, WaitUntil,
// WaitFor) are in Scheduler.h. A sequence is one chain of nested Tasks; it is
// owned by the scheduler, which only ever resumes the innermost suspended
// Task, so stopping a sequence destroys the whole chain at once and no handle
// to a child can outlive its parent.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace engine {

class SequenceState;


// What every Task's promise carries: the sequence it runs in, and whom to
// resume when it ends.
struct PromiseBase {
	SequenceState* sequence = nullptr;
	std::coroutine_handle<> continuation;
	std::exception_ptr exception;

	std::suspend_always initial_suspend() noexcept { return {}; }
	void unhandled_exception() noexcept { exception = std::current_exception(); }
};


namespace detail {
	// At its end a Task hands control straight back to its awaiter, if any.
	struct FinalAwaiter {
		bool await_ready() noexcept { return false; }
		template <class P>
		std::coroutine_handle<> await_suspend(std::coroutine_handle<P> done) noexcept
		{
			auto next = done.promise().continuation;
			return next ? next : std::noop_coroutine();
		}
		void await_resume() noexcept {}
	};

	template <class T>
	struct ValuePromise : PromiseBase {
		std::optional<T> value;
		void return_value(T v) { value = std::move(v); }
		T Take() { return std::move(*value); }
	};

	struct VoidPromise : PromiseBase {
		void return_void() noexcept {}
		void Take() {}
	};
}


template <class T = void>
class [[nodiscard]] Task {
public:
	struct promise_type : std::conditional_t<std::is_void_v<T>, detail::VoidPromise, detail::ValuePromise<T>> {
		Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
		detail::FinalAwaiter final_suspend() noexcept { return {}; }
	};
	using Handle = std::coroutine_handle<promise_type>;

	Task() = default;
	explicit Task(Handle handle) : handle(handle) {}
	Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
	Task& operator=(Task&& other) noexcept
	{
		if(this != &other) {
			Reset();
			handle = std::exchange(other.handle, {});
		}
		return *this;
	}
	Task(const Task&) = delete;
	Task& operator=(const Task&) = delete;
	~Task() { Reset(); }

	// Awaiting a Task runs it inside the awaiter's sequence until it ends.
	auto operator co_await() && noexcept;

	bool Valid() const { return static_cast<bool>(handle); }
	bool Done() const { return !handle || handle.done(); }
	Handle Raw() const { return handle; }
	void Reset()
	{
		if(handle)
			handle.destroy();
		handle = {};
	}

private:
	Handle handle;
};



namespace detail {
	// Starts the awaited Task inside the awaiter's sequence and resumes the
	// awaiter with its result.
	template <class T, class H>
	struct TaskAwaiter {
		H child;
		bool await_ready() const noexcept { return !child || child.done(); }
		template <class P>
		std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept
		{
			child.promise().sequence = parent.promise().sequence;
			child.promise().continuation = parent;
			return child;
		}
		T await_resume()
		{
			if(child.promise().exception)
				std::rethrow_exception(child.promise().exception);
			return child.promise().Take();
		}
	};
}



template <class T>
auto Task<T>::operator co_await() && noexcept
{
	return detail::TaskAwaiter<T, Handle>{handle};
}

} // namespace engine
