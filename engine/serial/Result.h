// The outcome of reading something from a save stream: either the value or the
// reason it could not be had. Reading never throws at its callers; it hands
// back one of these, and the message is meant to end up in the log as it is.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine::nrbf {

template <class T>
class Result {
public:
	static Result Success(T value);
	static Result Failure(std::string error);

	// True when the value is there.
	explicit operator bool() const;
	bool Ok() const;

	// The value; only valid when Ok().
	const T& operator*() const;
	T& operator*();
	const T* operator->() const;
	T* operator->();

	// Why there is no value; empty when Ok().
	const std::string& Error() const;

private:
	std::optional<T> value;
	std::string error;
};



template <class T>
Result<T> Result<T>::Success(T value)
{
	Result result;
	result.value.emplace(std::move(value));
	return result;
}



template <class T>
Result<T> Result<T>::Failure(std::string error)
{
	Result result;
	result.error = std::move(error);
	return result;
}



template <class T>
Result<T>::operator bool() const
{
	return value.has_value();
}



template <class T>
bool Result<T>::Ok() const
{
	return value.has_value();
}



template <class T>
const T& Result<T>::operator*() const
{
	return *value;
}



template <class T>
T& Result<T>::operator*()
{
	return *value;
}



template <class T>
const T* Result<T>::operator->() const
{
	return &*value;
}



template <class T>
T* Result<T>::operator->()
{
	return &*value;
}



template <class T>
const std::string& Result<T>::Error() const
{
	return error;
}

} // namespace engine::nrbf
