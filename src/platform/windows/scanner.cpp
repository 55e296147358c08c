/*
 * Scans one page through Windows' own image acquisition dialogs. start() obtains the WIA device
 * manager, selectSource() has the user choose a scanner, and acquire() lets the system write the
 * page to a temporary file and reads it back as a QImage. They share the State, and start() must
 * have succeeded before the other two, which use its service pointer unchecked. Errors leave as a
 * Failure with Russian text, whereas a dialog that the user cancels is an ordinary result: false
 * or an empty list.
 */
#include "platform/scanner_driver.h"

#include "core/failure.h"

#include <QDir>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWidget>

#include <windows.h>

#include <sti.h>
#include <wia.h>
#include <wrl/client.h>

namespace selvinor {
namespace {

using Microsoft::WRL::ComPtr;

// Windows has no texts for the errors of its image acquisition (WIA).
constexpr std::pair<HRESULT, const char*> reasons[] = {
    {WIA_ERROR_PAPER_JAM, "в сканере замялась бумага"},
    {WIA_ERROR_PAPER_EMPTY, "в податчике сканера нет бумаги"},
    {WIA_ERROR_PAPER_PROBLEM, "сканер не может подать бумагу"},
    {WIA_ERROR_OFFLINE, "сканер выключен или отсоединён"},
    {WIA_ERROR_BUSY, "сканер занят"},
    {WIA_ERROR_DEVICE_LOCKED, "сканер занят другой программой"},
    {WIA_ERROR_WARMING_UP, "сканер ещё прогревается"},
    {WIA_ERROR_USER_INTERVENTION, "сканер требует вмешательства, проверьте крышку и бумагу"},
    {WIA_ERROR_DEVICE_COMMUNICATION, "нет связи со сканером"},
};

// Failure codes have the top bit set and are negative as an HRESULT; the unsigned cast makes them
// print in their usual form, so E_FAIL gives "код 0x80004005".
QString codeOf(HRESULT result)
{
    return "код 0x" + QString::number(static_cast<ULONG>(result), 16).toUpper();
}

// Lets S_FALSE through, because it counts as a success. The callers must test for it themselves,
// as it means that the user cancelled.
void checkWia(HRESULT result)
{
    if (SUCCEEDED(result))
        return;
    const auto* known = std::ranges::find(reasons, result, [](const auto& reason) { return reason.first; });
    const QString reason = known != std::end(reasons) ? known->second : "ошибка сканера, " + codeOf(result);
    throw Failure(QString("Не удалось выполнить сканирование: %1.").arg(reason));
}

// The comparisons run in this order because `devices` is set only once EnumDeviceInfo has returned
// S_OK. An error while listing counts as having no device.
bool listsAnyDevice(IWiaDevMgr& service)
{
    ComPtr<IEnumWIA_DEV_INFO> devices;
    ULONG count = 0;
    return service.EnumDeviceInfo(WIA_DEVINFO_ENUM_LOCAL, &devices) == S_OK &&
           devices->GetCount(&count) == S_OK && count > 0;
}

QImage readPage(const QString& path)
{
    // A colour page at 600 dpi is already more than Qt reads by default.
    const auto restoreLimit =
        qScopeGuard([limit = QImageReader::allocationLimit()] { QImageReader::setAllocationLimit(limit); });
    // Zero lifts the limit, which holds for the whole process; hence the guard above, which puts
    // the old value back even when the function throws.
    QImageReader::setAllocationLimit(0);

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage page = reader.read();
    if (page.isNull())
        throw Failure("Не удалось прочитать изображение, полученное со сканера.");
    return page;
}

// Keeps COM initialised on this thread for as long as it lives.
class ComUse
{
public:
    // S_FALSE, for a thread that already has COM, is a success too and needs its own
    // CoUninitialize. If the thread runs in another threading mode the call fails, and then
    // nothing may be undone.
    ComUse() : m_began(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComUse()
    {
        if (m_began)
            CoUninitialize();
    }
    Q_DISABLE_COPY_MOVE(ComUse)

private:
    bool m_began;
};

} // namespace

struct Scanner::Driver::State {
    HWND owner() const { return window ? reinterpret_cast<HWND>(window->window()->winId()) : nullptr; }

    QWidget* window = nullptr;
    // Has to stay above the two pointers: members are destroyed in reverse order, so the
    // interfaces are released while COM is still initialised.
    ComUse com;
    ComPtr<IWiaDevMgr> service;
    ComPtr<IWiaItem> source;
};

Scanner::Driver::Driver(QWidget* window) : m_state(std::make_unique<State>())
{
    m_state->window = window;
}

// Defined here, where State is complete, since destroying the unique_ptr needs the whole type.
Scanner::Driver::~Driver() = default;

void Scanner::Driver::start()
{
    // The old source came from the service that is about to be replaced.
    releaseSource();
    const HRESULT result =
        CoCreateInstance(CLSID_WiaDevMgr, nullptr, CLSCTX_LOCAL_SERVER, IID_IWiaDevMgr,
                         reinterpret_cast<void**>(m_state->service.ReleaseAndGetAddressOf()));
    if (FAILED(result))
        throw Failure(QString("%1\nНе запускается служба загрузки изображений Windows (WIA), %2.")
                          .arg(noScanner, codeOf(result)));
}

bool Scanner::Driver::selectSource()
{
    releaseSource();
    if (!listsAnyDevice(*m_state->service.Get()))
        throw Failure(noScanner);
    // With a single scanner Windows takes it without asking.
    const HRESULT result = m_state->service->SelectDeviceDlg(m_state->owner(), StiDeviceTypeScanner, 0,
                                                             nullptr, &m_state->source);
    if (result == WIA_S_NO_DEVICE_AVAILABLE) // there are only cameras
        throw Failure(noScanner);
    checkWia(result);
    // S_FALSE, a cancelled choice, has passed checkWia() and becomes false here.
    return result == S_OK;
}

// The system's dialog sets up the scan and shows its progress. It always appears, and gives one page.
QList<QImage> Scanner::Driver::acquire(bool /*showUI*/, int /*maxImages*/)
{
    // Deletes the folder and the scan with it on every way out. readPage() has the whole image in
    // memory by then.
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw Failure("Не удалось создать временную папку для сканирования: " + folder.errorString());
    const QString path = QDir::toNativeSeparators(folder.filePath("page.bmp"));
    const BSTR fileName = SysAllocString(path.toStdWString().c_str());
    const auto freeName = qScopeGuard([fileName] { SysFreeString(fileName); });

    GUID format = WiaImgFmt_BMP; // the one that every driver must offer
    const HRESULT result =
        m_state->service->GetImageDlg(m_state->owner(), StiDeviceTypeScanner, WIA_DEVICE_DIALOG_SINGLE_IMAGE,
                                      WIA_INTENT_NONE, m_state->source.Get(), fileName, &format);
    checkWia(result);
    if (result == S_FALSE)
        return {};
    return {readPage(path)};
}

void Scanner::Driver::releaseSource()
{
    m_state->source.Reset();
}

} // namespace selvinor
