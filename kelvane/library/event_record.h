#pragma once

#include <cstdint>

class EventRecordList;

// State that an event keeps from its start to its end, reached through the
// event's user-data slot. Every record is also on the library's list, so
// that the records of events still active when the demo stops (they get no
// end call) are freed when the library quits.
class EventRecord {
public:
    explicit EventRecord(EventRecordList& list);
    virtual ~EventRecord();
    EventRecord(const EventRecord&) = delete;
    EventRecord& operator=(const EventRecord&) = delete;

private:
    friend class EventRecordList;

    EventRecordList& list_;
    EventRecord* previous_ = nullptr;
    EventRecord* next_ = nullptr;
};

// The live records, linked through the records themselves: keeping the list
// allocates nothing.
class EventRecordList {
public:
    EventRecordList() = default;
    ~EventRecordList();
    EventRecordList(const EventRecordList&) = delete;
    EventRecordList& operator=(const EventRecordList&) = delete;

    int32_t Count() const { return count_; }
    // Deletes every live record, the most recent first.
    void DeleteAll();

private:
    friend class EventRecord;

    void Link(EventRecord& record);
    void Unlink(EventRecord& record);

    EventRecord* first_ = nullptr;
    int32_t count_ = 0;
};
