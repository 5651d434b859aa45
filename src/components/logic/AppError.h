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
inline constexpr int ErrObjectNotSet = 91; // a command for the active document with none open
inline constexpr int ErrPrinterError = 482;
inline constexpr int ErrCancel = 32755; // a file or colour dialog reports Cancel with this code

// The description that goes with an error number; empty for a number not in the table.
std::string errorDescription(int number);
// The error of that number with its description, and `detail` (who, what file) after it.
AppError basicError(int number, const std::string& detail = {});

// "Error(", the number with a blank before it when not negative, "): " and the description.
inline std::string errorText(const AppError& error)
{
    const std::string number = (error.number < 0 ? "" : " ") + std::to_string(error.number);
    return "Error(" + number + "): " + error.description;
}

} // namespace components
