# The helpers that the handlers of the screens in data/gui share. The program runs this file once,
# as soon as the interpreter has started and before the first screen loads.

# Every button and choice sounds the same click before it acts.
def click
  sound_play('click.wav')
  yield if block_given?
end

# The screen over the current one, which stays beneath it until gui_pop brings it back.
def open_over(screen)
  gui_push
  gui_load_nc(screen)
end

# Leaves a dialog that open_over showed, and the screen under it, for the screen: a gui_load alone
# would keep the one under it saved for good. That one is let go without coming back, so its
# "on_load" does not run.
def leave_for(screen)
  gui_drop
  gui_load(screen)
end

# Asks over the current screen (data/gui/confirm.xml): Yes runs the code yes, Cancel runs nothing.
def ask(title, text, yes)
  context_set('confirm_title', localize(title))
  context_set('confirm_text', localize(text))
  context_set('confirm_yes', yes)
  open_over('data/gui/confirm.xml')
end

# The endless set (classic) has one level and no cells to clear: there a level score would only
# repeat the score, and a bar of the cells cleared would stay empty.
def endless_set?
  ['', 'classic'].include?(config_get('levelset_name'))
end

# Hides the windows of the current screen, given by their paths, in the endless set.
def hide_in_endless_set(*paths)
  paths.each { |path| window_hide(path) } if endless_set?
end

# Shows the level's numbers that the set has, the containers of parts/level_numbers*.xml below
# path in the current screen: the endless set's have no level score.
def show_level_numbers(path = '')
  window_hide(path + (endless_set? ? 'numbers' : 'numbers_endless'))
  window_show(path + (endless_set? ? 'numbers_endless' : 'numbers'))
end

# The line under a name box says why a key did nothing. A note that the keys typed after it would
# take away at once (a letter the game lacks, with the rest of the name following it) is held in
# sight for a while, in milliseconds of the game's clock, whatever keys come.
$notes_held = {}

# Shows the note on the context key's line, held there for hold ms.
def note_show(key, text, hold = 0)
  context_set(key, text)
  $notes_held[key] = clock_now + hold
end

# Empties the context key's line, unless its note is still held. The clock's count wraps past
# 2^32 - 1: the time left is read modulo that.
def note_clear(key)
  held = $notes_held[key]
  return if held && ((held - clock_now) % 2**32).between?(1, 2**31)
  context_set(key, ' ')
end
