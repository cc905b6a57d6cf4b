#pragma once

#include "models/profile_records.h"
#include "toolkit/secondary_page.h"

#include <optional>

class CountedField;
class FetchArea;
class QComboBox;
class QPushButton;
class ServiceClient;

// The profile page: the user's mobile number, zip code and time zone, loaded from the service
// and saved back with "Save" once the two typed values have the right lengths. "Save" is busy
// while the save is outstanding; a save that gets no usable answer says why in a dialog.
class ManageProfile : public SecondaryPage {
    Q_OBJECT
public:
    explicit ManageProfile(ServiceClient *client, QWidget *parent = nullptr);

    FetchArea *formArea() const { return m_area; }
    CountedField *phoneField() const { return m_phone; }
    CountedField *zipField() const { return m_zip; }
    QComboBox *timeZoneList() const { return m_timeZone; }
    QPushButton *saveButton() const { return m_save; }
    const std::optional<ProfileData> &profile() const { return m_profile; }

    // The ten characters the mobile number field starts with, from the stored phone: every "+"
    // removed, then the country code (the first character) dropped.
    static QString mobileNumberOf(const QString &phone);

    static constexpr int phoneLength = 10;
    static constexpr int zipLength = 5;

private:
    QWidget *buildForm(const std::optional<ProfileData> &profile);
    void fillTimeZones(const QString &current);
    void save();
    void saved(const AsyncResult<ServiceReply> &reply);
    void setSaving(bool saving);

    ServiceClient *m_client;
    std::optional<ProfileData> m_profile;
    QString m_mobileNumber;
    FetchArea *m_area;
    CountedField *m_phone = nullptr;
    CountedField *m_zip = nullptr;
    QComboBox *m_timeZone = nullptr;
    QPushButton *m_save = nullptr;
    bool m_saving = false;
};
