"""The description's XML: the Library declarations of the effects a demo
calls, its settings, one track per event in the reverse of the run order
(the player calls the last track first), and the text table."""
from xml.sax.saxutils import escape, quoteattr


class TextTable:
    """The description's texts. Text 0 holds nothing a word names, since a
    name word of 0 means the world or the end of a list."""

    def __init__(self):
        self.texts = ["unused"]

    def index(self, text):
        if text not in self.texts:
            self.texts.append(text)
        return self.texts.index(text)

    def elements(self):
        return "\n".join(f"    <Text>{escape(t)}</Text>" for t in self.texts)


def _libraries(events):
    """Library elements for the effects the events call, each with its
    words as Param names, in the order they are first called."""
    libraries = {}
    for event in sorted(events, key=lambda e: e.call):
        libraries.setdefault(event.effect.library, {}).setdefault(event.effect.name,
                                                                  event.effect)
    elements = []
    for library, effects in libraries.items():
        functions = []
        for effect in effects.values():
            params = "".join(f"<Param Name={quoteattr(w.name)}/>" for w in effect.words)
            functions.append(f"    <Function Name={quoteattr(effect.name)}>{params}</Function>")
        elements.append(f"  <Library FileName={quoteattr(library)}>\n" + "\n".join(functions) +
                        "\n  </Library>")
    return elements


def _track(event, texts):
    params = "".join(event.params(texts.index))
    return (f"  <Track>\n    <Event LibraryFileName={quoteattr(event.effect.library)} "
            f"FunctionName={quoteattr(event.effect.name)} StartTime=\"{event.start_ms}\" "
            f"EndTime=\"{event.end_ms}\">{params}</Event>\n  </Track>")


def description_text(demo, run_order):
    texts = TextTable()
    # The texts are numbered in run order, the tracks written in reverse.
    tracks = [_track(event, texts) for event in run_order][::-1]
    author = f"\n  <Author>{escape(demo.author)}</Author>" if demo.author else ""
    aspect_x, aspect_y = demo.aspect
    note = "".join(f"\n     {line}" for line in demo.comment.splitlines()) \
        if demo.comment else ""
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f"<!-- Written by the morvex Python package.{note}\n"
            f"     Tracks run from the last to the first in every frame. -->\n"
            f"<Demo>\n" + "\n".join(_libraries(run_order)) + "\n"
            f'  <Settings RunningTime="{demo.running_time_ms()}" '
            f'UseOpenGL="{"true" if demo.opengl else "false"}" '
            f'NumberOfInputSurfaces="{int(demo.input_surfaces)}"\n'
            f"            InputMusicFile={quoteattr(demo.music)} "
            f'AspectRatioX="{int(aspect_x)}" AspectRatioY="{int(aspect_y)}"/>{author}\n' +
            "\n".join(tracks) + "\n"
            f"  <Texts>\n{texts.elements()}\n  </Texts>\n"
            f"</Demo>\n")
