/*
 * Looks the document's address up at each press, so SocialLinks::Open judges the value the
 * settings hold at that moment.
 */
#include "social/PrivacyOpen.h"

#include "platform/scene/TypeRegistry.h"
#include "social/SocialLinks.h"

namespace GDPR {

using OrvaneSocial::SocialLinks;

void PrivacyOpen::OpenPrivacy() { SocialLinks::Open(SocialLinks::Get(SocialLinks::kPrivacyDocument), "privacy document"); }

void PrivacyOpen::Bind(eng::TypeBuilder<PrivacyOpen>& type) { NL_OP(type, OpenPrivacy); }

}  // namespace GDPR
