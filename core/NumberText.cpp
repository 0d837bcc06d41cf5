#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace quillaro {

QString plain(long long n)
{
    return QString::number(n);
}

QString spaced(long long n)
{
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

namespace {

bool ignored(char16_t c)
{
    // Blanks, tabs and line ends (LF, and the CR of a CR LF) never count.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigit(char16_t c)
{
    if (isDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A number in base 16 or 8; the double grows to infinity rather than
// overflowing.
double radixValue(std::u16string_view s, int base)
{
    double value = 0;
    for (const char16_t c : s) {
        const int d = hexDigit(c);
        if (d < 0 || d >= base)
            break;
        value = value * base + d;
    }
    return value;
}

// Reads sign, digits, full stop and decimals, exponent; stops at the first
// other character.
double decimalValue(std::u16string_view s)
{
    std::string number;  // ASCII copy in the form from_chars reads
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // Where the first significant digit stands, as a power of ten: used to
    // tell an overflow from an underflow.
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    bool seenNonZero = false;
    bool anyDigit = false;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        anyDigit = true;
        if (s[i] != u'0')
            seenNonZero = true;
        if (seenNonZero) {
            number += char(s[i]);
            ++integerDigits;
        }
    }
    if (number.empty())
        number += '0';
    if (i < s.size() && s[i] == u'.') {
        ++i;
        number += '.';
        for (; i < s.size() && isDigit(s[i]); ++i) {
            anyDigit = true;
            if (s[i] != u'0')
                seenNonZero = true;
            else if (!seenNonZero)
                ++leadingFractionZeros;
            number += char(s[i]);
        }
    }
    if (!anyDigit)
        return 0;
    long long exponent = 0;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
            negativeExponent = s[j] == u'-';
            ++j;
        }
        if (j < s.size() && isDigit(s[j])) {
            for (; j < s.size() && isDigit(s[j]); ++j) {
                if (exponent < 1'000'000'000)  // beyond any double anyway
                    exponent = exponent * 10 + (s[j] - u'0');
            }
            if (negativeExponent)
                exponent = -exponent;
            number += 'e';
            number += std::to_string(exponent);
        }
    }
    if (!seenNonZero)
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        const long long magnitude = exponent + (integerDigits > 0 ? integerDigits : -leadingFractionZeros);
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        value = 0;
    }
    if (value == 0)
        return 0;
    return negative ? -value : value;
}

} // namespace

double cellValue(const QString &text)
{
    std::u16string s;
    s.reserve(size_t(text.size()));
    for (const QChar c : text)
        if (!ignored(c.unicode()))
            s += c.unicode();
    const std::u16string_view view(s);
    if (view.size() >= 2 && view[0] == u'&') {
        if (view[1] == u'H' || view[1] == u'h')
            return radixValue(view.substr(2), 16);
        if (view[1] == u'O' || view[1] == u'o')
            return radixValue(view.substr(2), 8);
    }
    return decimalValue(view);
}

} // namespace quillaro
