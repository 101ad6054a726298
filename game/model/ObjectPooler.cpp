/*
 * Keeps handles in the order they were added and hands out the first inactive object; handles that
 * give no object are skipped but still count in Size.
 */
#include "game/model/ObjectPooler.h"

void ObjectPooler::Add(engine::Object* newObject)
{
	if(!newObject)
		return;
	newObject->SetActive(false);
	objects.emplace_back(newObject);
}



// Nothing is marked as taken, so two calls without an activation in between return the same
// object.
engine::Object* ObjectPooler::GetObject() const
{
	for(const auto& handle : objects)
		if(engine::Object* object = handle.Get(); object && !object->ActiveInHierarchy())
			return object;
	return nullptr;
}



void ObjectPooler::ResetObjects()
{
	for(const auto& handle : objects)
		if(engine::Object* object = handle.Get())
			object->SetActive(false);
}



size_t ObjectPooler::Size() const
{
	return objects.size();
}
