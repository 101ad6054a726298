/*
 * Turns a text id into words in the context's language, or into an empty string.
 */
#include "game/combat/view/BattleViewContext.h"

#include "game/text/TextHandler.h"

std::string BattleViewContext::Say(const BattleViewContext* context, const std::string& id)
{
	if(!context || !context->texts)
		return {};
	return TextHandler::GetLocaleString(context->language, context->texts(id)).value_or("");
}
