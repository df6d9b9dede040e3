/*
 * Maps help contexts to page names and to help file paths. Each variant row gets context
 * kRuleHelpBase plus its row, and its page name is built from the row's English rule name. Any
 * other context is looked up in kHelpTopics and falls back to the index page. AllHelpContexts
 * lists the fixed topics first, then one context per row.
 */
#include "app/help_topics.h"

#include <cctype>

#include "engine/variant_catalog.h"
#include "platform/help_contexts.h"

namespace quorbel {

namespace {

// The page for a context that is neither a rule row nor listed in kHelpTopics.
constexpr std::string_view kIndexPage = "index";

} // namespace

int32_t RuleHelpContext(int row) { return kRuleHelpBase + row; }

std::string RuleHelpPage(int row) {
  if (row == kRandomSingleRow || row == kRandomMultipleRow)
    return "generation";
  if (row == kSeparatorRow)
    return "rules";
  std::string page = "rule";
  // gap starts true, so the first letter or digit gets a hyphen after "rule". A run of other
  // characters collapses into one hyphen, and trailing ones add none: "Anti King!" gives
  // "rule-anti-king".
  bool gap = true;
  for (const char c : VariantCatalog[static_cast<size_t>(row)].VarNameEn) {
    // The cast to unsigned char keeps a negative char out of isalnum and tolower, whose behaviour
    // is undefined for it.
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap)
        page += '-';
      page += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      gap = false;
    } else {
      gap = true;
    }
  }
  return page;
}

int32_t LegendHelpContext(VariantWords bits) {
  if (const int row = FindVariantRow(bits); row >= 0)
    return RuleHelpContext(row);
  // A negative row means no catalogue row holds `bits`.
  return bits == kVarNeighbourScore ? HelpContext("mode triple") : HelpContext("rules");
}

std::string HelpPageOf(int32_t context) {
  // This range is the inverse of RuleHelpContext, so only valid catalogue rows reach RuleHelpPage.
  if (context >= kRuleHelpBase && context < kRuleHelpBase + kVariantRowCount)
    return RuleHelpPage(context - kRuleHelpBase);
  for (const HelpTopic &topic : kHelpTopics)
    if (topic.Context == context)
      return std::string(topic.Page);
  return std::string(kIndexPage);
}

std::string HelpPagePath(std::string_view page, Language language) {
  return std::string("help/") + (IsFrench(language) ? "fr/" : "en/") + std::string(page) + ".html";
}

std::vector<int32_t> AllHelpContexts() {
  std::vector<int32_t> contexts;
  for (const HelpTopic &topic : kHelpTopics)
    contexts.push_back(topic.Context);
  for (int row = 0; row < kVariantRowCount; ++row)
    contexts.push_back(RuleHelpContext(row));
  return contexts;
}

} // namespace quorbel
