// A device's gputils header read and parsed as a device choice reads it (off the GUI thread): the
// median of several reads of each header, from the folders gpasm takes headers from.
#include "components/logic/DeviceHeader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

int main()
{
    const std::vector<std::string> folders = components::headerFolders();
    if (folders.empty()) {
        std::printf("no gputils header folder (gpasm not on PATH, GPUTILS_HEADER_PATH unset)\n");
        return 0;
    }
    for (const char* device : {"PIC12F675", "PIC16F628A", "PIC16F877A", "PIC16F887", "PIC18F4550"}) {
        std::vector<double> ms;
        std::size_t names = 0;
        for (int run = 0; run < 21; ++run) {
            const auto t0 = std::chrono::steady_clock::now();
            const auto header = components::readDeviceHeader(device, folders);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            names = header ? header->names().size() : 0;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-11s header read: %4zu names, median %.2f ms, best %.2f ms\n", device, names, ms[ms.size() / 2],
                    ms.front());
    }
}
