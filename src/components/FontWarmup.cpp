#include "components/FontWarmup.h"

#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <future>
#include <optional>
#include <thread>

namespace components {
namespace {

QString lookUpStandIn(const QString& name, int pointSize)
{
    QFont font(name, pointSize);
    font.setStyleHint(QFont::TypeWriter);
    return QFontInfo(font).family();
}

// The one warm-up of the running process.
struct Warmup {
    std::promise<bool> ready;
    std::promise<void> listed;
    std::shared_future<void> listedDone;
    std::thread thread;
    bool begun = false;             // once in a process
    std::optional<QString> standIn; // written by the thread, read after the join
};

Warmup& warmup()
{
    static Warmup w;
    return w;
}

} // namespace

void FontWarmup::begin()
{
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer's allocator is not safe across a fork made while another thread holds
    // its lock (the session bus's launch forks early in the start-up): its builds read the fonts
    // where they are first needed.
    return;
#endif
    Warmup& w = warmup();
    if (w.begun)
        return;
    w.begun = true;
    w.listedDone = w.listed.get_future().share();
    w.thread = std::thread([&w, ready = w.ready.get_future()]() mutable {
        platform::loadFontConfiguration();
        // The font list belongs to the toolkit, which needs its application object first.
        const bool application = ready.get();
        if (application)
            QFontDatabase::families();
        w.listed.set_value();
        if (application)
            w.standIn = lookUpStandIn(defaultFace(), DefaultPointSize);
    });
}

void FontWarmup::applicationReady()
{
    Warmup& w = warmup();
    if (w.thread.joinable())
        w.ready.set_value(true);
}

void FontWarmup::waitForFontList()
{
    const Warmup& w = warmup();
    if (w.thread.joinable())
        w.listedDone.wait();
}

void FontWarmup::finish()
{
    Warmup& w = warmup();
    if (!w.thread.joinable())
        return;
    // A program that ends before its application object existed lets the thread go at once.
    try {
        w.ready.set_value(false);
    } catch (const std::future_error&) {
    }
    w.thread.join();
}

QString FontWarmup::standInFamily(const QString& name, int pointSize)
{
    const Warmup& w = warmup();
    const bool warmed = name == defaultFace() && pointSize == DefaultPointSize;
    if (warmed)
        finish();
    if (warmed && w.standIn)
        return *w.standIn;
    return lookUpStandIn(name, pointSize);
}

} // namespace components
