// The leak check at the end of the checked build's tests scans the thread storage of every thread still
// running, including the blocks of libraries loaded at run time (the database client's engine and plugins,
// Qt's plugins). This compiler's sanitizer runtime, asked to track those blocks, takes some of them for an
// old C library's layout by their address alone and reads their bounds from the allocator's header in front
// of them; the leak check then reads wild memory and dies at exit, after every test passed. The checked
// build turns that tracking off (intercept_tls_get_addr=0 in CMakeLists.txt). This test leaves threads with
// such blocks alive at exit, so that it fails whenever the setting is lost.

#include <QLibrary>
#include <QTest>

#include <atomic>
#include <pthread.h>
#include <unistd.h>

namespace {

using Touch = void *(*)();
Touch touch = nullptr;
std::atomic<int> touched{0};

void *holdBlock(void *)
{
    if (touch())
        ++touched;
    for (;;)
        pause();
    return nullptr;
}

} // namespace

class ThreadStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void threadsHoldLoadedLibraryBlocksAtExit()
    {
        QLibrary library(QStringLiteral(PDKS_THREAD_STORAGE_LIBRARY));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        touch = reinterpret_cast<Touch>(library.resolve("touch"));
        QVERIFY(touch);
        // Enough blocks that, laid out by the allocator, some fall where the runtime's guess goes wrong.
        const int threads = 300;
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 256 * 1024);
        for (int i = 0; i < threads; ++i) {
            pthread_t thread;
            QCOMPARE(pthread_create(&thread, &attributes, holdBlock, nullptr), 0);
            pthread_detach(thread);
        }
        pthread_attr_destroy(&attributes);
        QTRY_COMPARE_WITH_TIMEOUT(touched.load(), threads, 30000);
    }
};

QTEST_GUILESS_MAIN(ThreadStorageTest)
#include "tst_threadstorage.moc"
