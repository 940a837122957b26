#pragma once

#include "reports/ReportSources.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QKeySequence;
class QScrollArea;
class QToolBar;
class Session;
class PageView;

// "Önizleme": the pages of a prepared report on screen, with printing, saving and sending.
class TRPreviewF : public QDialog
{
    Q_OBJECT

public:
    TRPreviewF(Session &session, const Report::Prepared &prepared, QWidget *parent = nullptr);

    const Report::Document &document() const { return m_prepared.document; }
    int currentPage() const { return m_page; }
    int zoomPercent() const { return m_zoom; }
    void showPage(int index);
    void setZoom(int percent);

    // The file-taking halves of the commands, for the dialogs and for tests.
    bool saveTo(const QString &path);
    bool openFrom(const QString &path);
    bool useLayout(const QString &path);
    // Saves Temp/RPreview.frp and starts the mail program; false with a message when there is none.
    bool sendMail();

    // The report designer, registered by the designer itself so that this window does not depend on it:
    // opens the designer on the layout and rows of the preview; true when the layout was saved.
    using DesignerOpener = std::function<bool(Session &session, QWidget *parent, const Report::Prepared &prepared)>;
    static DesignerOpener &designer()
    {
        static DesignerOpener opener;
        return opener;
    }

    // The mail program of the installation: the first executable file in email/.
    static QString mailProgram(const QString &home);
    inline static const QString SupportAddress = QStringLiteral("destek@pdks.com.tr");
    inline static const QString VersionText = QStringLiteral("3.2.0");

    // Prepares a registered report and shows it ("Önizleme") or prints it ("Yazdır"); false after telling
    // the user why nothing was shown or printed.
    static bool run(Session &session, const QString &sourceName, const Report::Request &request, bool preview,
                    QWidget *parent);
    // Prints a document on a printer; false with a message when it could not.
    static bool print(Session &session, const Report::Document &document, QPrinter &printer);
    // "Yazdır" without a preview: prints on the printer of the printer set-up.
    static bool printDirect(Session &session, const Report::Document &document);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Fit { None, Page, Width };
    // The tool-bar commands, each with an object name.
    QToolBar *buildViewBar();
    QToolBar *buildOutputBar();
    QAction *command(QToolBar *bar, const char *name, const QString &text, const QKeySequence &key,
                     const std::function<void()> &slot);
    void applyFit();
    void refresh();

    Session &m_session;
    Report::Prepared m_prepared;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
    QLabel *m_status = nullptr;
    // The paging commands, enabled by the current page.
    QAction *m_firstAction = nullptr;
    QAction *m_previousAction = nullptr;
    QAction *m_nextAction = nullptr;
    QAction *m_lastAction = nullptr;
    int m_page = 0;
    int m_zoom = 100;
    Fit m_fit = Fit::Page;
};
