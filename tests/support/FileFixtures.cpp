/*
 * Creates file-system situations with Linux system calls and undoes them in destructors.
 * TmpfsMount mounts on a folder, can fill it or make it read-only, and detaches it at the end;
 * ModesEnforced lowers two capabilities of the calling thread and raises them again. Constructors
 * report success through a flag instead of throwing, so a test has to ask mounted() or active()
 * before it relies on them.
 */
#include "support/FileFixtures.h"

#include <QFile>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>

#include <string>

namespace {

// Both capability numbers are below 32, so their bits lie in data[0], the low word of the two that
// version 3 uses.
constexpr unsigned long DacCapabilities = (1UL << CAP_DAC_OVERRIDE) | (1UL << CAP_DAC_READ_SEARCH);

// capget/capset act on the calling thread only, which is what the test wants.
bool changeDacCapabilities(bool keep)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // Only the effective set changes. The permitted set keeps its bits, which is what lets a later
    // call raise them again; the mask leaves out a bit that is not permitted, as capset would
    // refuse the whole request for it.
    if (keep)
        data[0].effective |= DacCapabilities & data[0].permitted;
    else
        data[0].effective &= ~DacCapabilities;
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

TmpfsMount::TmpfsMount(const QString& folder, int kilobytes) : m_folder(folder)
{
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.c_str()) == 0;
}

TmpfsMount::~TmpfsMount()
{
    // MNT_DETACH takes the mount out of the tree even while a file in it is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool TmpfsMount::remountReadOnly()
{
    return ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool TmpfsMount::fill()
{
    const int fd = ::open(QFile::encodeName(m_folder + "/filler").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string block(4096, 'f');
    std::size_t size = block.size();
    // A failed write halves the block instead of ending the loop: 4096, 2048 and so on down to 1,
    // then 0 ends it.
    while (size > 0) {
        const ssize_t n = ::write(fd, block.data(), size);
        if (n <= 0)
            size /= 2; // the last blocks fill the last partial page
    }
    ::close(fd);
    return true;
}

ModesEnforced::ModesEnforced()
{
    // For a user other than root the guard counts as active without any change; m_dropped stays
    // false, so the destructor gives nothing back.
    if (::geteuid() != 0) {
        m_active = true;
        return;
    }
    m_dropped = changeDacCapabilities(false);
    m_active = m_dropped;
}

ModesEnforced::~ModesEnforced()
{
    if (m_dropped)
        changeDacCapabilities(true);
}
