/*
 * Shows a prepared report one page at a time in a scrollable, zoomable PageView, with two tool
 * bars of commands for paging, zoom, printing, saving, opening, relayout and mail. The window
 * keeps its own copy of the Prepared report; openFrom and useLayout replace its document and
 * restart at page 0. Page, zoom and fit mode live in the dialog. Every change goes through
 * showPage, setZoom or applyFit and ends in refresh, which repaints the page, updates the status
 * line and enables the paging actions. The static run, print and printDirect let callers prepare
 * and print a report without opening the window.
 */
#include "TRPreviewF.h"

#include "shell/Dialogs.h"
#include "shell/Platform.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Desktop.h"
#include "widgets/WindowKit.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// This is the percent added or removed by the zoom commands and by Ctrl+wheel. setZoom then clamps
// the result to MinZoom..MaxZoom, so zooming out from 12 gives 7, which becomes 10.
constexpr int ZoomStep = 5;
constexpr int MinZoom = 10;
constexpr int MaxZoom = 500;
const QString ErrorTitle = QStringLiteral("Rapor Hatası");

} // namespace

// One page of the document at the current zoom.
class PageView : public QWidget
{
public:
    explicit PageView(QWidget *parent)
        : QWidget(parent)
    {
        setAutoFillBackground(false);
    }

    void show(const Report::Document *document, int page, int zoom)
    {
        m_document = document;
        m_page = page;
        m_zoom = zoom;
        // pageSize is in millimetres, since print builds a millimetre QPageSize from it, so this
        // gives pixels. At 96 dpi and 100%, a 210 mm width becomes about 794 px.
        const QSizeF size = document->pageSize * dotsPerMm();
        // The fixed size makes the scroll area show scroll bars once the page outgrows the
        // viewport. Border leaves a dark margin around the paper for its shadow.
        setFixedSize(size.toSize() + QSize(2 * Border, 2 * Border));
        update();
    }

    // This is screen pixels per millimetre at the zoom: 96 / 25.4 ≈ 3.78 at 100%, and 1.89 at 50%.
    double dotsPerMm() const { return logicalDpiX() / 25.4 * m_zoom / 100.0; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        // A page index out of range, which includes any page of an empty document, leaves only the
        // dark background.
        if (!m_document || m_page < 0 || m_page >= m_document->pages.size())
            return;
        const QRect paper = rect().adjusted(Border, Border, -Border, -Border);
        // A grey rectangle offset by 3 px and drawn before the white paper shows as a shadow at
        // the paper's right and bottom.
        painter.fillRect(paper.translated(3, 3), QColor(0x60, 0x60, 0x60));
        painter.fillRect(paper, Qt::white);
        // Report::paintPage then draws relative to the paper's top-left corner, scaled by
        // dotsPerMm.
        painter.translate(paper.topLeft());
        Report::paintPage(painter, m_document->pages.at(m_page), dotsPerMm());
    }

private:
    static constexpr int Border = 12;
    const Report::Document *m_document = nullptr;
    int m_page = 0;
    int m_zoom = 100;
};

TRPreviewF::TRPreviewF(Session &session, const Report::Prepared &prepared, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_prepared(prepared)
{
    setWindowTitle(QStringLiteral("Önizleme"));
    // Two rows, so that every command stays visible on a narrow screen: viewing, then output.
    QToolBar *viewBar = buildViewBar();
    // Both bars must be built before applyFit, because refresh enables the four paging actions
    // they create.
    QToolBar *outputBar = buildOutputBar();

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView(m_scroll);
    m_scroll->setWidget(m_view);
    // The filter receives wheel events from the viewport before the scroll area scrolls, so
    // eventFilter can turn pages or zoom.
    m_scroll->viewport()->installEventFilter(this);
    m_status = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewBar);
    layout->addWidget(outputBar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);
    resize(1000, 760);
    setWindowState(windowState() | Qt::WindowMaximized);
    // If the viewport has no room yet, applyFit only refreshes. resizeEvent fits again whenever
    // the window's size changes.
    applyFit();
}

QAction *TRPreviewF::command(QToolBar *bar, const char *name, const QString &text, const QKeySequence &key,
                             const std::function<void()> &slot)
{
    // Each command is a tool-bar action with an object name for lookup. An empty key sequence
    // leaves it without a shortcut.
    QAction *action = bar->addAction(text);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// Zoom and paging.
QToolBar *TRPreviewF::buildViewBar()
{
    auto *bar = new QToolBar(this);
    command(bar, "fitPageAction", QStringLiteral("Ekrana Sığdır"), {}, [this] {
        // The fit modes stay active: resizeEvent keeps applying them until a zoom command sets
        // Fit::None.
        m_fit = Fit::Page;
        applyFit();
    });
    // "Normal Boyut": the page's width fills the window.
    command(bar, "normalAction", QStringLiteral("Normal Boyut"), {}, [this] {
        m_fit = Fit::Width;
        applyFit();
    });
    // Gerçek Boyut is 100%, where one page millimetre is one millimetre at the screen's logical
    // dpi.
    command(bar, "actualAction", QStringLiteral("Gerçek Boyut"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
        m_fit = Fit::None;
        setZoom(100);
    });
    command(bar, "zoomInAction", QStringLiteral("Büyüt"), QKeySequence::ZoomIn, [this] {
        m_fit = Fit::None;
        setZoom(m_zoom + ZoomStep);
    });
    command(bar, "zoomOutAction", QStringLiteral("Küçült"), QKeySequence::ZoomOut, [this] {
        m_fit = Fit::None;
        setZoom(m_zoom - ZoomStep);
    });
    bar->addSeparator();
    // The four paging actions are kept so that refresh can enable them by the current page.
    m_firstAction = command(bar, "firstAction", QStringLiteral("İlk Sayfaya Git"),
                            QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
    m_previousAction = command(bar, "previousAction", QStringLiteral("Önceki Sayfaya Git"),
                               QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); });
    m_nextAction = command(bar, "nextAction", QStringLiteral("Sonraki Sayfaya Git"),
                           QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); });
    m_lastAction =
        command(bar, "lastAction", QStringLiteral("Son Sayfaya Git"), QKeySequence(Qt::CTRL | Qt::Key_End),
                [this] { showPage(int(document().pages.size()) - 1); });
    return bar;
}

// Printing, files and mail.
QToolBar *TRPreviewF::buildOutputBar()
{
    auto *bar = new QToolBar(this);
    // This prints the current document on the set-up printer, with no print dialog.
    command(bar, "printAction", QStringLiteral("Yazdır"), QKeySequence::Print,
            [this] { printDirect(m_session, document()); });
    command(bar, "setupAction", QStringLiteral("Yazıcı Ayarları"), {},
            [this] { Desktop::printerSetup(this, m_session.dialogs()); });
    command(bar, "saveAction", QStringLiteral("Raporu Kaydet"), QKeySequence::Save, [this] {
        // Only the chosen path reaches saveTo; the filter the user picked is not passed on.
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("Raporu Kaydet"), QString(),
            QStringLiteral("Hazır Rapor (*.frp);;PDF Dosyası (*.pdf);;Virgülle Ayrılmış Değerler (*.csv);;"
                           "RTF Dosyası (*.rtf);;Metin Dosyası (*.txt);;HTML Dosyası (*.html)"));
        if (!path.isEmpty())
            saveTo(path);
    });
    command(bar, "openAction", QStringLiteral("Rapor Aç"), QKeySequence::Open, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Rapor Aç"), QString(),
                                                          QStringLiteral("Hazır Rapor (*.frp)"));
        if (!path.isEmpty())
            openFrom(path);
    });
    command(bar, "loadLayoutAction", QStringLiteral("Rapor Yükle"), {}, [this] {
        // The file dialog opens in the layout folder under the installation home.
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Rapor Yükle"),
                                                          Report::layoutFolder(m_session.settings().home()),
                                                          QStringLiteral("Report Files (*.frf)"));
        if (!path.isEmpty())
            useLayout(path);
    });
    command(bar, "mailAction", QStringLiteral("e-mail gönder"), {}, [this] { sendMail(); });
    bar->addSeparator();
    // Kapat, like Escape, closes with accept; run ignores the dialog's result.
    command(bar, "closeAction", QStringLiteral("Kapat"), {}, [this] { accept(); });
    return bar;
}

void TRPreviewF::showPage(int index)
{
    const int count = int(document().pages.size());
    // The index is clamped to 0..count-1. With no pages, max keeps the range at 0..0. For example,
    // index 7 with 5 pages shows index 4.
    m_page = std::clamp(index, 0, std::max(0, count - 1));
    refresh();
    // A newly shown page starts at its top. The wheel handler moves to the bottom afterwards when
    // paging backward.
    m_scroll->verticalScrollBar()->setValue(0);
}

void TRPreviewF::setZoom(int percent)
{
    m_zoom = std::clamp(percent, MinZoom, MaxZoom);
    refresh();
}

void TRPreviewF::applyFit()
{
    // This is the page's size in pixels at 100% zoom, the base of both fit ratios.
    const QSizeF page = document().pageSize * (logicalDpiX() / 25.4);
    // 30 px are kept free so the page and its border fit without scroll bars.
    const QSize room = m_scroll->viewport()->size() - QSize(30, 30);
    // An empty room, as before layout, or an empty page size skips fitting and only repaints at
    // the current zoom.
    if (m_fit == Fit::None || page.isEmpty() || room.isEmpty())
        return refresh();
    const double across = room.width() / page.width();
    const double down = room.height() / page.height();
    // Example: a 210×297 mm page at 96 dpi is 794×1123 px. A room of 970×700 gives across 1.22 and
    // down 0.62, so Page fit sets 62% and Width fit sets 122%. Truncating keeps the fitted page
    // inside the room.
    setZoom(int(100 * (m_fit == Fit::Page ? std::min(across, down) : across)));
}

void TRPreviewF::refresh()
{
    m_view->show(&document(), m_page, m_zoom);
    const int count = int(document().pages.size());
    // A document with no pages shows a message instead of page numbers.
    m_status->setText(count == 0
                          ? QStringLiteral("Raporda yazdırılacak kayıt yok.")
                          : QStringLiteral("Sayfa %1 / %2   %3 %").arg(m_page + 1).arg(count).arg(m_zoom));
    // First and previous are enabled past the first page, and next and last before the last page.
    // An empty document disables all four.
    m_firstAction->setEnabled(m_page > 0);
    m_previousAction->setEnabled(m_page > 0);
    m_nextAction->setEnabled(m_page + 1 < count);
    m_lastAction->setEnabled(m_page + 1 < count);
}

void TRPreviewF::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // This keeps the chosen fit when the window changes size. With Fit::None, applyFit only
    // refreshes.
    applyFit();
}

void TRPreviewF::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        // Home and End without Ctrl also reach the first and last page; the Ctrl versions come
        // from the actions' shortcuts.
        return showPage(0);
    case Qt::Key_End:
        return showPage(int(document().pages.size()) - 1);
    case Qt::Key_Escape:
        return accept();
    // designer() stays empty until a designer registers itself, and until then F10 does nothing.
    case Qt::Key_F10:
        // The designer on the current layout; a saved layout is prepared again over the same rows.
        if (designer() && designer()(m_session, this, m_prepared))
            useLayout(m_prepared.layoutPath);
        return;
    default:
        // Other keys get QDialog's own handling.
        QDialog::keyPressEvent(event);
    }
}

// The wheel scrolls the page and turns to the next or previous page at its ends; with Ctrl it zooms.
bool TRPreviewF::eventFilter(QObject *watched, QEvent *event)
{
    // Only wheel events on the viewport are handled here; everything else passes on.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y();
        if (wheel->modifiers() & Qt::ControlModifier) {
            m_fit = Fit::None;
            // With Ctrl, each wheel turn zooms by one step. Returning true keeps the view from
            // also scrolling.
            setZoom(m_zoom + (delta > 0 ? ZoomStep : -ZoomStep));
            return true;
        }
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // Scrolling down while already at the bottom turns to the next page, which showPage puts
        // at its top.
        if (delta < 0 && bar->value() == bar->maximum() && m_page + 1 < document().pages.size()) {
            showPage(m_page + 1);
            return true;
        }
        if (delta > 0 && bar->value() == bar->minimum() && m_page > 0) {
            showPage(m_page - 1);
            // Paging back places the view at the previous page's bottom, so the wheel seems to
            // keep moving upward through the document.
            bar->setValue(bar->maximum());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TRPreviewF::saveTo(const QString &path)
{
    QString error;
    // On failure, the reason from Report::saveDocument is shown and false is returned.
    if (!Report::saveDocument(document(), path, &error)) {
        m_session.dialogs().error(ErrorTitle, error);
        return false;
    }
    return true;
}

bool TRPreviewF::openFrom(const QString &path)
{
    QString error;
    // Only m_prepared.document is replaced. The data and layout path stay, so F10 and Rapor Yükle
    // still work from the earlier rows and layout.
    std::optional<Report::Document> opened = Report::openPrepared(path, &error);
    if (!opened) {
        m_session.dialogs().error(ErrorTitle, error);
        return false;
    }
    m_prepared.document = std::move(*opened);
    showPage(0);
    return true;
}

bool TRPreviewF::useLayout(const QString &path)
{
    QString error;
    // The new layout is prepared over the rows already held in m_prepared.data and keeps the
    // current report title.
    std::optional<Report::Document> document =
        Report::prepareFile(path, m_prepared.data, m_prepared.document.title, &error);
    if (!document) {
        m_session.dialogs().error(ErrorTitle, error);
        return false;
    }
    m_prepared.document = std::move(*document);
    // The path is stored so that F10 and sendMail refer to the layout now in use.
    m_prepared.layoutPath = path;
    showPage(0);
    return true;
}

QString TRPreviewF::mailProgram(const QString &home)
{
    // This lists executable files in home/email, sorted by name. A folder with no such files, or
    // no folder, gives an empty list and so an empty result.
    const QFileInfoList files = QDir(QDir(home).filePath(QStringLiteral("email")))
                                    .entryInfoList(QDir::Files | QDir::Executable, QDir::Name);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

bool TRPreviewF::sendMail()
{
    const QString home = m_session.settings().home();
    const QString program = mailProgram(home);
    if (program.isEmpty()) {
        m_session.dialogs().error(QStringLiteral("e-mail gönder"),
                                  QStringLiteral("e-posta gönderme programı kurulu değil (%1 klasörü boş).")
                                      .arg(QDir(home).filePath(QStringLiteral("email"))));
        return false;
    }
    // The report is saved to a fixed file under home/Temp, whose folder is created first; each
    // send overwrites it.
    const QString saved = QDir(home).filePath(QStringLiteral("Temp/RPreview.frp"));
    QDir().mkpath(QFileInfo(saved).absolutePath());
    if (!saveTo(saved))
        return false;
    // The program gets four arguments in order: the support address, the version text, the layout
    // path and the saved report.
    if (!Platform::startDetached(QLatin1Char('"') + program + QLatin1Char('"'),
                                 {SupportAddress, VersionText, m_prepared.layoutPath, saved})) {
        m_session.dialogs().error(QStringLiteral("e-mail gönder"),
                                  QStringLiteral("e-posta gönderme programı başlatılamadı: %1").arg(program));
        return false;
    }
    return true;
}

bool TRPreviewF::print(Session &session, const Report::Document &document, QPrinter &printer)
{
    printer.setDocName(document.title);
    // Full-page mode, zero margins and a portrait layout of the document's millimetre size put the
    // printer's origin at the paper corner, as in the preview.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(document.pageSize, QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!Report::paintDocument(printer, document)) {
        session.dialogs().error(QStringLiteral("Yazıcı Hatası"),
                                QStringLiteral("Rapor yazıcıya gönderilemedi."));
        return false;
    }
    return true;
}

bool TRPreviewF::printDirect(Session &session, const Report::Document &document)
{
    // Printing is refused only when the system has no printers and the set-up printer has no
    // output file, so printing to a file still works without a printer.
    if (QPrinterInfo::availablePrinters().isEmpty() && Desktop::printer().outputFileName().isEmpty()) {
        session.dialogs().error(QStringLiteral("Yazıcı Hatası"),
                                QStringLiteral("Sisteminizde tanımlı bir yazıcı bulunamadı..."));
        return false;
    }
    return print(session, document, Desktop::printer());
}

bool TRPreviewF::run(Session &session, const QString &sourceName, const Report::Request &request,
                     bool preview, QWidget *parent)
{
    const Report::Source &source = Report::sources()[sourceName];
    std::optional<Report::Prepared> prepared;
    QString error;
    // guarded returns false after a database error, which it has already shown, so nothing more is
    // reported.
    const bool read = WindowKit::guarded(session, [&] {
        prepared = Report::prepareSource(session.dmod(), session.settings().home(), source, request, &error);
    });
    if (!read)
        return false;
    // When no database error occurred, an empty result carries its reason in error.
    if (!prepared) {
        session.dialogs().error(ErrorTitle, error);
        return false;
    }
    // Printing without a preview never builds the window.
    if (!preview)
        return printDirect(session, prepared->document);
    TRPreviewF window(session, *prepared, parent);
    // The exec result is ignored; reaching the window counts as success.
    window.exec();
    return true;
}
