/*
 * Breaks a moment into local calendar fields, returned by value.
 */
#include "platform/os.h"

std::tm local_time(std::time_t moment) {
  std::tm calendar{};
  localtime_s(&calendar, &moment);
  return calendar;
}
