#pragma once
// An error as the program reports it: a number and a description, in the classic Basic style the
// users' messages show ("Error( 53): File not found").

#include <string>

namespace components {

struct AppError {
    int number = 0;
    std::string description;
};

inline constexpr int ErrFileNotFound = 53;
inline constexpr int ErrPermissionDenied = 70;
inline constexpr int ErrPathFileAccess = 75;
inline constexpr int ErrTypeMismatch = 13;
inline constexpr int ErrCancel = 32755; // a file or colour dialog reports Cancel with this code

// "Error(", the number with a blank before it when not negative, "): " and the description.
inline std::string errorText(const AppError& error)
{
    const std::string number = (error.number < 0 ? "" : " ") + std::to_string(error.number);
    return "Error(" + number + "): " + error.description;
}

} // namespace components
