/*
 * Builds one display sentence from a port fault, with the port name inserted as given. The
 * system's detail appears for Settings and Other only.
 */
#include "serial/logic/FaultText.h"

namespace serial {

std::string faultText(PortFault fault, const std::string& port, const std::string& detail, bool onLinux)
{
    switch (fault) {
    case PortFault::NotFound:
        return "No such port: " + port + ".";
    case PortFault::Permission:
        if (onLinux)
            return "Permission denied: " + port +
                   ". Add your user to the dialout group (sudo adduser $USER dialout) and log in again.";
        return "Permission denied: " + port + ".";
    case PortFault::Busy:
        return "Port busy: " + port + " is in use by another program.";
    case PortFault::Vanished:
        return "Port closed: " + port + " went away.";
    case PortFault::Settings:
        return "The port " + port + " does not take these settings: " + detail;
    // Leaves the switch for the general sentence at the end, which also catches a value outside
    // the enumerators.
    case PortFault::Other:
        break;
    }
    return "Port error on " + port + ": " + detail;
}

} // namespace serial
