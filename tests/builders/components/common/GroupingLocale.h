#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace qxVelmarQXFgenPlugin::test {

// While it lives, the process-wide locale groups digits by three with a '.', as German locales do.
class GroupingLocale {
public:
    GroupingLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Punctuation))) {}
    ~GroupingLocale() { std::locale::global(previous_); }
    GroupingLocale(const GroupingLocale&) = delete;
    GroupingLocale& operator=(const GroupingLocale&) = delete;

private:
    struct Punctuation : std::numpunct<char> {
        char do_thousands_sep() const override { return '.'; }
        char do_decimal_point() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale previous_;
};

}  // namespace qxVelmarQXFgenPlugin::test
