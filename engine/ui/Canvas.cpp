/*
 * Makes a canvas by stretching a new rectangle over its parent, then adding the Canvas component
 * to the same object.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Canvas::Canvas(int sortOrder)
	: sortOrder(sortOrder)
{
	MarkKind<Canvas>();
}




Canvas* Canvas::Create(std::string name, int sortOrder, Object* parent)
{
	RectTransform* rect = RectTransform::Create(std::move(name), parent);
	rect->Stretch();
	return rect->GetObject()->AddComponent<Canvas>(sortOrder);
}

} // namespace engine
