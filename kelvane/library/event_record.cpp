/*
 * Keeps the live records on a doubly linked list. The constructor links a record and the
 * destructor unlinks it, so deleting one from anywhere keeps the list whole.
 */
#include "event_record.h"

EventRecord::EventRecord(EventRecordList& list) : list_(list)
{
    list_.Link(*this);
}

EventRecord::~EventRecord()
{
    list_.Unlink(*this);
}

EventRecordList::~EventRecordList()
{
    DeleteAll();
}

void EventRecordList::DeleteAll()
{
    // Ends because each delete moves first_ on to the next record.
    while (first_ != nullptr) {
        delete first_;  // unlinks itself
    }
}

void EventRecordList::Link(EventRecord& record)
{
    record.next_ = first_;
    if (first_ != nullptr) {
        first_->previous_ = &record;
    }
    first_ = &record;
    ++count_;
}

void EventRecordList::Unlink(EventRecord& record)
{
    if (record.previous_ != nullptr) {
        // Without a previous record it is the head, so first_ moves instead.
        record.previous_->next_ = record.next_;
    } else {
        first_ = record.next_;
    }
    if (record.next_ != nullptr) {
        record.next_->previous_ = record.previous_;
    }
    record.previous_ = nullptr;
    record.next_ = nullptr;
    --count_;
}
