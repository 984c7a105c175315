#pragma once

#include <QString>

#include <memory>
#include <optional>

// The operating system's file facilities that printouts rely on. Tests install a recorder.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    // The user's documents directory, or nothing when it cannot be found.
    virtual std::optional<QString> documentsDirectory() const = 0;
    // Opens the file with the system's default handler (at the counter: the receipt printer).
    virtual bool openWithDefaultHandler(const QString& path) = 0;
    // Hands the file to the share facility.
    virtual bool share(const QString& path) = 0;

    static PlatformServices& current();
    static void install(std::shared_ptr<PlatformServices> services); // nullptr: desktop default
};

// Linux desktops have no share sheet; sharing puts a copy of the file in an outbox folder
// ("Dibagikan" under the documents directory) and opens that folder, from where the cashier
// sends it with any messenger.
class DesktopPlatformServices final : public PlatformServices {
public:
    std::optional<QString> documentsDirectory() const override;
    bool openWithDefaultHandler(const QString& path) override;
    bool share(const QString& path) override;
};
