#pragma once
// What a job that threw says instead of ending the process: memory that could not be had, a
// thread that could not be started, or the exception's own text. Each job of the media layer
// (an export, a frame's sources, a compositor request) catches at its boundary and fails with
// this reason.

#include <QString>
#include <exception>

namespace platform::media {

QString jobFailureReason(const std::exception& error);
// For a catch (...) of something that is not a std::exception.
QString unknownJobFailureReason();

}  // namespace platform::media
