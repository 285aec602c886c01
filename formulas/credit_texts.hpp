// This workbook's credit texts: the maker's line of the credit block and of the footer, the label
// before the link and the link address. Every credit block and footer the library writes takes
// its texts from here; change them here only.
#pragma once

#include <string_view>

namespace zel::formulas::credits {

// The maker's line of the credit block (writeCreditBlock and its fixed placements).
inline constexpr std::string_view kBlockLine = "zelcore gear-machining engine, 2025";
// The maker's line of the narrower footer (writeCreditFooter).
inline constexpr std::string_view kFooterLine = "zelcore gear-machining engine, 2024";
// The label written beside the link.
inline constexpr std::string_view kLinkLabel = "ホームページ ⇒";
// The home page: the hyperlink's address and its displayed text.
inline constexpr std::string_view kLinkAddress = "https://example.org/zelcore";

}  // namespace zel::formulas::credits
