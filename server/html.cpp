/*
 * Turns plain values into the HTML text that the portal pages are put together from. Text is
 * escaped at the point where it enters markup: htmlPage does so for its title and notice for its
 * message, while a page body passes through as it is. The functions share no state, so they can
 * run on several threads at once.
 */
#include "server/html.h"

#include <ctime>

namespace account_server {

// Looks at each input character once and never at its own output, so the & of an entity it has
// just written is not escaped again.
std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string htmlPage(std::string_view title, std::string_view body) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>";
    page += escapeHtml(title);
    page +=
        " - Velmora</title><style>"
        "body{font-family:sans-serif;max-width:36em;margin:1em auto;padding:0 1em;"
        "line-height:1.5}label{display:block;margin:.6em 0}input{font-size:1em;padding:.3em}"
        "table{border-collapse:collapse;width:100%}td,th{border-bottom:1px solid #ccc;"
        "padding:.3em;text-align:left}.error{color:#a00}.ok{color:#060}"
        "</style></head><body><h1>";
    page += escapeHtml(title);
    page += "</h1>\n";
    page += body;
    page += "\n<p><a href=\"/Default.aspx\">Velmora accounts</a></p></body></html>\n";
    return page;
}

std::string notice(std::string_view text, bool isError) {
    return std::string("<p class=\"") + (isError ? "error" : "ok") + "\">" + escapeHtml(text) +
           "</p>\n";
}

std::string formatUtc(std::int64_t unixTime) {
    const auto seconds = static_cast<std::time_t>(unixTime);
    std::tm parts{};
    // A time whose year does not fit in an int makes gmtime_r fail; the bare number is shown
    // instead.
    if (!gmtime_r(&seconds, &parts)) return std::to_string(unixTime);
    // A four-digit year needs 23 characters and the terminator; even the longest year an int can
    // hold still fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

std::string formatChange(std::int64_t before, std::int64_t after) {
    // The difference of two 64-bit balances may need 65 bits.
    __int128 change = static_cast<__int128>(after) - before;
    const bool negative = change < 0;
    // The change fits in 65 bits, so negating it in 128 bits cannot overflow.
    unsigned __int128 magnitude =
        negative ? static_cast<unsigned __int128>(-change) : static_cast<unsigned __int128>(change);
    std::string digits;
    // Digits come out lowest first, so each goes in at the front: 30 gives "0", then "30". Testing
    // at the end lets a zero change still yield one digit, "+0".
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return (negative ? "-" : "+") + digits;
}

}  // namespace account_server
