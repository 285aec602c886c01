// The ends of the range a refusal asks of one cell, as its request writes them: one cell alone
// ("セルC24には0.0459以上8.2052以下の数値を…") or one of several that each mend it ("セルC32を0以上
// 0.3134以下の数値に、またはセルC34を…").
#pragma once

#include <string>

namespace zel::test {

// The lower and the upper bound, each empty where the request has none, and whether each is open
// (より大きく, 未満: the bound itself not taken).
struct Ends {
    std::string low, high;
    bool lowOpen = false, highOpen = false;
};
inline Ends requestedEnds(const std::string& box, const std::string& cell) {
    const std::string crLf = "\r\n";
    std::string head = crLf + "セル" + cell + "には";
    size_t at = box.find(head);
    if (at == std::string::npos) {
        head = "セル" + cell + "を";
        at = box.find(head, box.find(crLf));
    }
    if (at == std::string::npos) return {};
    std::string words = box.substr(at + head.size());
    words = words.substr(0, words.find("の数値"));
    Ends e;
    for (const std::string lowWord : {"以上", "より大きく"}) {
        const size_t k = words.find(lowWord);
        if (k != std::string::npos) {
            e.low = words.substr(0, k);
            e.lowOpen = lowWord != "以上";
            words = words.substr(k + lowWord.size());
        }
    }
    for (const std::string highWord : {"以下", "未満"}) {
        const size_t k = words.find(highWord);
        if (k != std::string::npos) {
            e.high = words.substr(0, k);
            e.highOpen = highWord != "以下";
        }
    }
    return e;
}

// Whether the box's cause names the cell with its value ("…のセルC19「3」、C23「-0.5」は…"), alone
// or among the cells that each mend it: its first line, or the line after a check's own words
// (the first line that names a cell of a sheet).
inline bool namesCell(const std::string& box, const std::string& cell) {
    const std::string crLf = "\r\n";
    const size_t named = box.find("のセル");
    const size_t from = named == std::string::npos ? 0 : box.rfind(crLf, named);
    const size_t start = from == std::string::npos || named == std::string::npos ? 0 : from + crLf.size();
    const std::string first = box.substr(start, box.find(crLf, start) - start);
    return first.find("のセル" + cell + "「") != std::string::npos ||
           first.find("、" + cell + "「") != std::string::npos;
}

}  // namespace zel::test
