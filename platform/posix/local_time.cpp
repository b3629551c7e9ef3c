/*
 * Converts through localtime_r, which fills the caller's struct, not shared storage.
 */
#include "platform/os.h"

std::tm local_time(std::time_t moment) {
  std::tm calendar{};
  localtime_r(&moment, &calendar);
  return calendar;
}
