"""The order in which the tracks run. Clear3D starts its library's scene
every frame, so it runs before every other effect of that library; an
effect that makes a group, swarm, beat or texture runs before every effect
that uses it; everything else runs in the order the script called it."""

# Effects that start their library's frame: they run before every other
# effect of their library. Another library's effects, which never touch
# that scene but through what they make or use, keep their place.
FIRST_EFFECTS = ("Clear3D",)


class OrderCycle(ValueError):
    """Effects that each need another to run first, round in a circle."""


def _describe(event):
    return f"{event.effect.name} (call {event.call + 1}, line {event.line})" \
        if event.line else f"{event.effect.name} (call {event.call + 1})"


def _needs(events):
    """For each event, the events that must run before it, with the
    resource that ties them."""
    makers = {}
    for event in events:
        for resource in event.makes():
            makers.setdefault(resource, []).append(event)
    needs = {event.call: {} for event in events}
    for event in events:
        for resource in event.uses():
            for maker in makers.get(resource, []):
                needs[event.call].setdefault(maker.call, resource)
    starters = [e for e in events if e.effect.name in FIRST_EFFECTS]
    for event in events:
        if event.effect.name not in FIRST_EFFECTS:
            for starter in starters:
                if starter.effect.library == event.effect.library:
                    needs[event.call].setdefault(starter.call, None)
    return needs


def _cycle(events, needs, users, left):
    """A cycle among the events left, as a message: each of them waits for
    a user that is left too, so walking from user to user comes round."""
    by_call = {e.call: e for e in events}
    path, seen = [], {}
    call = min(left)
    while call not in seen:
        seen[call] = len(path)
        path.append(call)
        call = min(c for c in users[call] if c in left)
    loop = path[seen[call]:] + [call]
    steps = []
    for maker, user in zip(loop, loop[1:]):
        kind, name = needs[user][maker] or ("scene", "")
        steps.append(f"{_describe(by_call[user])} uses the {kind} {name!r} that "
                     f"{_describe(by_call[maker])} makes")
    return "the effects cannot be ordered, they need each other in a circle: " + \
        "; ".join(steps)


def run_order(events):
    """The events in the order their tracks run. Producers are moved up to
    just before their first user, so that every other call keeps its place
    (a Show3D called after the scene still runs after it)."""
    needs = _needs(events)
    users = {event.call: set() for event in events}
    for user, makers in needs.items():
        for maker in makers:
            users[maker].add(user)
    # Placed from the last to run back to the first: of the events whose
    # users are all placed, the one called last goes next.
    left = {event.call for event in events}
    waiting = {call: len(users[call]) for call in left}
    by_call = {e.call: e for e in events}
    backwards = []
    while left:
        ready = [call for call in left if waiting[call] == 0]
        if not ready:
            raise OrderCycle(_cycle(events, needs, users, left))
        call = max(ready)
        left.remove(call)
        backwards.append(by_call[call])
        for maker in needs[call]:
            waiting[maker] -= 1
    return backwards[::-1]
