/*
 * Converts between host time and DOS date and time words by way of local time, so results follow
 * the time zone of the process. Packing clamps what does not fit, while unpacking checks every
 * field first, since mktime would turn 30 February into a day in March instead of failing.
 */
#include "system/DosDateTime.h"

namespace sys {

namespace {

constexpr DosDateTime kFirst{(1 << 5) | 1, 0};  // 1980-01-01 00:00:00
constexpr DosDateTime kLast{(127 << 9) | (12 << 5) | 31,
                            (23 << 11) | (59 << 5) | 29};  // 2107-12-31 23:59:58

// The month must be 1 to 12; fromDosDateTime tests that earlier in the same condition.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

DosDateTime toDosDateTime(std::time_t moment) {
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr) return kFirst;
    int year = local.tm_year + 1900;
    if (year < 1980) return kFirst;
    if (year > 2107) return kLast;
    DosDateTime dosTime;
    dosTime.date =
        static_cast<WORD>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    // Second 60 would be stored as 30, which fromDosDateTime refuses.
    int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
    dosTime.time = static_cast<WORD>((local.tm_hour << 11) | (local.tm_min << 5) | (seconds / 2));
    return dosTime;
}

std::optional<std::time_t> fromDosDateTime(DosDateTime dosTime) {
    int year = 1980 + (dosTime.date >> 9);
    int month = (dosTime.date >> 5) & 0x0F;
    int day = dosTime.date & 0x1F;
    int hours = dosTime.time >> 11;
    int minutes = (dosTime.time >> 5) & 0x3F;
    int seconds = (dosTime.time & 0x1F) * 2;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hours > 23 || minutes > 59 || seconds > 58) return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hours;
    local.tm_min = minutes;
    local.tm_sec = seconds;
    // Lets mktime work out whether summer time applied.
    local.tm_isdst = -1;
    std::time_t moment = std::mktime(&local);
    // No valid moment is lost here: -1 lies in 1969 or 1970, before the first DOS year.
    if (moment == static_cast<std::time_t>(-1)) return std::nullopt;
    return moment;
}

}  // namespace sys
