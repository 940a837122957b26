#pragma once

#include "reports/ReportSources.h"

#include <QDialog>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QScrollArea;
class Session;
class PageView;

// "Önizleme": the pages of a prepared report on screen, with printing, saving and sending.
class TRPreviewF : public QDialog
{
    Q_OBJECT

public:
    TRPreviewF(Session &session, const Report::Prepared &prepared, QWidget *parent = nullptr);

    // Commands, in tool-bar order.
    QAction *fitPageAction = nullptr;    // "Ekrana Sığdır"
    QAction *normalAction = nullptr;     // "Normal Boyut": the page's width fills the window
    QAction *actualAction = nullptr;     // "Gerçek Boyut": 100 %
    QAction *zoomInAction = nullptr;     // "Büyüt"
    QAction *zoomOutAction = nullptr;    // "Küçült"
    QAction *firstAction = nullptr;      // "İlk Sayfaya Git"
    QAction *previousAction = nullptr;   // "Önceki Sayfaya Git"
    QAction *nextAction = nullptr;       // "Sonraki Sayfaya Git"
    QAction *lastAction = nullptr;       // "Son Sayfaya Git"
    QAction *printAction = nullptr;      // "Yazdır"
    QAction *setupAction = nullptr;      // "Yazıcı Ayarları"
    QAction *saveAction = nullptr;       // "Raporu Kaydet"
    QAction *openAction = nullptr;       // "Rapor Aç"
    QAction *loadLayoutAction = nullptr; // "Rapor Yükle"
    QAction *mailAction = nullptr;       // "e-mail gönder"
    QAction *closeAction = nullptr;      // "Kapat"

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
    void applyFit();
    void refresh();

    Session &m_session;
    Report::Prepared m_prepared;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
    QLabel *m_status = nullptr;
    int m_page = 0;
    int m_zoom = 100;
    Fit m_fit = Fit::Page;
};
